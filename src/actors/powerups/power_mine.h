#pragma once

#include "actors/powerups/powerup.h"

namespace vex {

/// Lies where it was dropped until a bug lights its fuse. A blast lights a shorter one, so mines that lie
/// close together go off in a chain.
class PowerMine : public Powerup {
public:
    static constexpr int limit = 10;
    static bool canUse(Battlefield& field) { return getCounter<PowerMine>(field) < limit; }

    /// Not close to the food.
    static bool isApplicable(const Record& config);

    PowerMine(Battlefield& field, const Record& config);

private:
    void onCollision(const Collision& collision);
    void light(Seconds fuseLength);
    void onFrame(const FrameEvent&) override;

    const Seconds delay;
    const Seconds detonateDelay;
    TimerHandle fuse;
    bool detonating = false;
};

}  // namespace vex
