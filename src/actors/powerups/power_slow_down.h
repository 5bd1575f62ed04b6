#pragma once

#include "actors/bugs/enemy.h"
#include "actors/powerups/powerup.h"

namespace vex {

/// Halves the pace of all bugs and spawners while it lasts.
class PowerSlowDown : public Powerup {
public:
    static constexpr int limit = 1;
    static bool canUse(Battlefield& field) { return getCounter<PowerSlowDown>(field) < limit; }

    PowerSlowDown(Battlefield& field, const Record& config) : Powerup(field, config) {
        slowdown(true);
        playOwnSound();
    }

private:
    void destroy() override {
        slowdown(false);
        Powerup::destroy();
    }

    void slowdown(bool on) {
        scene.apply<Enemy>(&Enemy::slowdown, on);
        field.slowdownSpawners(on);
    }
};

}  // namespace vex
