#pragma once

#include "actors/bugs/stinky_bug.h"

namespace vex {

/// Carried like a stinky bug, but solid meanwhile, so that the walls keep it in: it must go into the bucket.
class ColoradoBug : public StinkyBug {
public:
    // It squirms in a finger's hold.
    static inline const BugNeeds needs{.sequences = {"hit"}, .isPickedUp = true};

    ColoradoBug(Battlefield& field, const Record& pawn);

    void onPause() override;

private:
    void destroy() override;
    void grab(const TouchEvent& touch) override;
    void releaseGrip() override;
    void onCollision(const Collision& collision) override;
    void onFlightEnd() override { setSolid(isHeld()); }
    bool diesOffScreen() const override { return false; }

    void setSolid(bool solid);
    void dieIfInBucket();

    bool overBucket = false;
};

}  // namespace vex
