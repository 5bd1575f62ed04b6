#pragma once

#include "actors/bugs/death_effects.h"
#include "actors/powerups/power_hit_modifier.h"

namespace vex {

/// Turns each of the next `quantity` taps into a blast.
class PowerHit : public PowerHitModifier {
public:
    PowerHit(Battlefield& field, const Record& config);

private:
    bool onTouch(const TouchEvent& touch) override;
    void destroy() override;

    const float quantity;  // at or below 0, the first tap is the last
    float hitsLeft;
};

/// The blast of one such tap. It kills what it catches within `damageRadius`.
class PowerHitExplosion : public BlastEffect {
public:
    PowerHitExplosion(Scene& scene, const Record& params);
};

}  // namespace vex
