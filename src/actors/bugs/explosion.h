#pragma once

#include "actors/bugs/death_effects.h"

namespace vex {

inline constexpr const char* craterImage = "images_iphone/effects/boom_crater.png";

/// The blast of a bomb bug or a mine. For its first frame it pushes the bugs within `radius` away with
/// `force`, and gives those within `damageRadius` its `damage` too; then only the animation plays on.
class Explosion : public OneShotEffect {
public:
    Explosion(Scene& scene, const Record& params);

    /// Sets off the blast that a record describes, and leaves a crater in the given layer.
    static void detonate(Scene& scene, const Record& blast, Vec2 at, Layer* craterLayer);

private:
    void onFrame(const FrameEvent&) override;
    void onCollision(const Collision& collision);

    const float force;
    const float damage;
    int framesLived = 0;
};

}  // namespace vex
