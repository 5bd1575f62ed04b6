#pragma once

#include "actors/bugs/countdown.h"
#include "actors/bugs/enemy.h"
#include "actors/bugs/roaming.h"
#include "core/world/effects.h"

namespace vex {

/// Hovers, darts from point to point around the food with a streak behind it, and then dashes in.
class SmallFly : public Enemy {
public:
    // It leaves a trail.
    static inline const BugNeeds needs{.keys = {"properties.trailImage"}};

    SmallFly(Battlefield& field, const Record& pawn);

    void freeze() override;
    void unfreeze() override;
    bool walksAroundFrogs() const override { return false; }

private:
    void destroy() override;
    void turn();
    void gotoRandomPoint();

    const float dashSpeed;
    int turns;
    Orbit orbit;
    Countdown hover{*this, [this] { turn(); }};
    Handle<Trail> trail;
};

}  // namespace vex
