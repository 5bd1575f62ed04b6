#pragma once

#include "actors/bugs/countdown.h"
#include "actors/bugs/enemy.h"

namespace vex {

/// Lies where a queen has laid it until it hatches a larva. A tap only hurries it. A slow-down does not delay
/// the hatching, but the larva starts at the pace of the moment.
class Egg : public Enemy {
public:
    // It hatches as its sequence ends.
    static inline const BugNeeds needs{.sequences = {"born"}};

    Egg(Battlefield& field, const Record& pawn);

    void addDamageSpeed(float) override {}
    void freeze() override;
    void unfreeze() override;
    bool canBeAttackedByFrog() const override { return false; }
    bool walksAroundFrogs() const override { return false; }
    bool includeIntoProgress() const override { return false; }

private:
    struct Born;

    void walk(float) override {}
    void onTap(Vec2) override;
    TapEffect plainTapEffect() const override { return TapEffect::hatches; }
    void carryOn() override;
    void born();

    Countdown hatchTime;
    bool empty = false;
};

}  // namespace vex
