#pragma once

#include <array>

#include "actors/bugs/enemy.h"

namespace vex {

/// Ignores the food: she walks past two waypoints, laying eggs, and leaves opposite to where she came in. A
/// tap only stuns her.
class QueenBug : public Enemy {
public:
    // It lies stunned after a tap.
    static inline const BugNeeds needs{.sequences = {"hit"}};

    QueenBug(Battlefield& field, const Record& pawn);

    /// The id of the waypoint that she is walking to; 0 on her way out.
    int cWaypoint() const { return leg < path.size() ? path[leg] : 0; }
    void NextWayPoint();

    void addDamageSpeed(float damageSpeed) override;
    bool canBeAttackedByFrog() const override { return false; }
    bool walksAroundFrogs() const override { return false; }
    bool hurtByOuterBlast() const override { return true; }

private:
    struct TapHit;

    void walk(float dt) override;
    bool onFinger(const TouchEvent& touch) override;
    void onTap(Vec2) override;
    TapEffect plainTapEffect() const override { return TapEffect::stuns; }
    void onStrayed() override {}
    void die() override;

    void layEgg();
    Enemy* placeEgg(Vec2 at, float heading);

    const int spawnLimit;  // 0: none
    const float spawnDelay;
    const Rect bounds;
    const Vec2 destination;
    const std::array<int, 2> path;
    std::size_t leg = 0;
    float nextEggAfter;
    int eggsLaid = 0;
};

}  // namespace vex
