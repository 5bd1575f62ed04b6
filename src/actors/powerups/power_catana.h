#pragma once

#include "actors/powerups/power_hit_modifier.h"

namespace vex {

/// Turns a moving finger into a blade. It only raises the battlefield's `bladeInUse` and draws the marks:
/// each bug decides in its own touch handler what the blade does to it.
class PowerCatana : public PowerHitModifier {
public:
    PowerCatana(Battlefield& field, const Record& config);

private:
    bool onTouch(const TouchEvent& touch) override;
    void onFingerGone() override;
    void destroy() override;

    void takeUp(const TouchEvent& touch);
    void cutAlong(const TouchEvent& touch, bool endIsCut);
    void swish(const TouchEvent& touch);
    void drawMark();

    const Millis minTimeBetweenSlashes;
    const float minDistanceForSlashSound;

    Vec2 fingerPoint;
    Vec2 markStart;
    TimerHandle markTimer;

    // A mouse reports many short moves a frame, so the way for a sound is measured from frame to frame.
    Millis strokeTime{};
    Vec2 strokeStart;
    Millis silentUntil{};
};

}  // namespace vex
