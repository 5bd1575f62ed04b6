#pragma once

#include "actors/bugs/death_effects.h"

namespace vex {

inline constexpr const char* craterImage = "images_iphone/effects/boom_crater.png";

/// The blast of a bomb bug or a mine. It pushes the bugs within `radius` away with `force`, and gives those
/// within `damageRadius` its `damage` too.
class Explosion : public BlastEffect {
public:
    Explosion(Scene& scene, const Record& params);

    /// Sets off the blast that a record describes, and leaves a crater in the given layer.
    static void detonate(Scene& scene, const Record& blast, Vec2 at, Layer* craterLayer);

private:
    void onCollision(const Collision& collision);

    const float force;
    const float damage;
};

}  // namespace vex
