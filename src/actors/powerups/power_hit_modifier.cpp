/*
 * Routes touches to the subclass's `onTouch` and, once `follow` has named a finger, holds back all
 * others until `letGo`. A pause cancels the subscription and lets the finger go; a resume
 * subscribes again.
 */
#include "actors/powerups/power_hit_modifier.h"

namespace vex {

PowerHitModifier::PowerHitModifier(Battlefield& field, const Record& config) : Powerup(field, config) {
    listenToTouches();
}

void PowerHitModifier::onPause() {
    touches.cancel();
    letGo();
}

void PowerHitModifier::onResume() {
    listenToTouches();
}

void PowerHitModifier::listenToTouches() {
    touches.cancel();
    touches = game.engine.touches.listen(*this, [this](const TouchEvent& touch) {
        // A second `began` from the followed finger means that its last stroke never closed, so
        // that stroke is closed before the new one starts.
        if (finger == touch.id && touch.phase == TouchPhase::began) letGo();
        if (finger && finger != touch.id) return false;
        const bool handled = onTouch(touch);
        if (touch.isOver()) letGo();
        return handled;
    });
}

void PowerHitModifier::follow(TouchId id) {
    finger = id;
    // A finger that lifts over a button never tells us so.
    fingerWatch = game.engine.enterFrame.connect(*this, [this, id](FrameEvent&) {
        if (!game.engine.touches.isDown(id)) letGo();
    });
}

void PowerHitModifier::letGo() {
    fingerWatch.cancel();
    // `finger` is emptied before the call, so `onFingerGone` runs once for each finger followed.
    if (std::exchange(finger, std::nullopt)) onFingerGone();
}

}  // namespace vex
