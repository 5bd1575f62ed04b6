#pragma once

#include "actors/bugs/countdown.h"
#include "actors/bugs/enemy.h"

namespace vex {

/// Slides away from a tap; only a second tap, while it lies stunned, hurts it.
class SlugBug : public Enemy {
public:
    // It lies stunned after a slide.
    static inline const BugNeeds needs{.sequences = {"hit"}};

    SlugBug(Battlefield& field, const Record& pawn);

private:
    struct Slide;

    void onTap(Vec2 point) override;
    TapEffect plainTapEffect() const override { return TapEffect::stuns; }

    const Seconds stunDuration;
    const int slideLenMin;
    const int slideLenMax;
    Countdown stun{*this, [this] { gotoDefault(); }};
};

}  // namespace vex
