#pragma once

#include "actors/bugs/big_fly.h"

namespace vex {

/// Flies in like a big fly. A tap knocks it out of the air: it skids on, spinning, and then walks.
class FlyingBug : public BigFly {
public:
    // It flies, and crashes to the ground.
    static inline const BugNeeds needs{.sequences = {"fly", "fly_slow", "hit"}};

    FlyingBug(Battlefield& field, const Record& pawn);

    void slowdown(bool on) override;

private:
    struct FlyForwardState;
    struct Crash;

    void endSpiral() override;
    void onTap(Vec2 point) override;
    TapEffect plainTapEffect() const override { return canCrash() ? TapEffect::downs : TapEffect::hurts; }
    void onFlightEnd() override { goOnFoot(); }

    bool canCrash() const;
    void goOnFoot();

    const float crashDuration;
    float spin = 1;
};

}  // namespace vex
