/*
 * Hands `AreaStrike` a delay of one second, then burns the bugs and ends in the same call to
 * `strike`.
 */
#pragma once

#include "actors/bugs/enemy.h"
#include "actors/powerups/opening_effect.h"

namespace vex {

/// Burns every bug on the battlefield.
class PowerNapalm : public AreaStrike {
public:
    static constexpr int limit = 1;
    static bool canUse(Battlefield& field) { return getCounter<PowerNapalm>(field) < limit; }

    PowerNapalm(Battlefield& field, const Record& config) : AreaStrike(field, config, burnDelay) {}

private:
    static constexpr Seconds burnDelay{1};

    void strike() override {
        // This reaches the bugs in the scene at this moment; those that spawn later are spared.
        scene.apply<Enemy>(&Enemy::burn);
        removeSelf();
    }
};

}  // namespace vex
