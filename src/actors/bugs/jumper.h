#pragma once

#include "actors/bugs/enemy.h"
#include "actors/bugs/roaming.h"

namespace vex {

/// Never walks: it turns on the spot and leaps, around the food and at last onto it. Taps miss it in the air.
class Jumper : public Enemy {
public:
    // It jumps, and turns where it lands.
    static inline const BugNeeds needs{.sequences = {"jump", "rotate"}};

    Jumper(Battlefield& field, const Record& pawn);

    void setTarget(Vec2 point) override;
    void onShieldCollosion(const DefaultObject& shield) override;
    bool immuneToInnerShield() const override { return true; }

private:
    struct Rotate;
    struct Jump;

    void carryOn() override;
    /// Where the leap after the last point around the food goes.
    Vec2 nextLanding();

    const float rotationDuration;
    int targetsLeft;
    Orbit orbit;
    bool hoppedOnTheSpot = false;
};

}  // namespace vex
