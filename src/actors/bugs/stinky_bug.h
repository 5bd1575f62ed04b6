#pragma once

#include "actors/bugs/enemy.h"

namespace vex {

/// A tap does not squash it: a finger picks it up on a spring, and it dies when it is thrown off the screen.
class StinkyBug : public Enemy {
public:
    // It squirms in a finger's hold.
    static inline const BugNeeds needs{.sequences = {"hit"}, .isPickedUp = true};

    StinkyBug(Battlefield& field, const Record& pawn) : Enemy(field, pawn) {}

    void onPause() override;

protected:
    StinkyBug(Battlefield& field, const Record& pawn, const BodyDef& bodyDef) : Enemy(field, pawn, bodyDef) {}

    virtual void grab(const TouchEvent& touch);
    void releaseGrip() override;

private:
    bool onFinger(const TouchEvent& touch) override;
    TapEffect plainTapEffect() const override { return isHeld() ? TapEffect::none : TapEffect::grabs; }
    void fling();

    TouchId finger = 0;
};

}  // namespace vex
