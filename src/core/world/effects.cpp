/*
 * Sets up fading ground marks and a reusable streak. The marks start their fade in the constructor
 * and remove themselves when it ends, so a caller need not keep them, while a trail is hidden
 * after its fade and waits for the next show.
 */
#include "core/world/effects.h"

#include "core/game.h"

namespace vex {

void FadingMark::fadeOut(Millis time, Easing easing) {
    displayObject.tweenTo(
        {.time = time, .easing = easing, .alpha = 0, .onComplete = [this] { removeSelf(); }});
}

void FadingMark::scatter(const Record& params, float defaultScale, Easing easing) {
    displayObject.rotation = game.engine.random.between(1, 360);
    displayObject.setScale(params.number("scale", defaultScale));
    // A record without a duration gets the default time of a Tween.
    fadeOut(Millis{params.number("disapearDuration", Tween{}.time.count())}, easing);
}

Splash::Splash(Scene& scene, const Record& params) : FadingMark(scene, params) {
    // Gives 0.8 to 1, used when the record has no scale.
    scatter(params, game.engine.random.between(8, 10) / 10.0f, ease::outQuad);
}

Crater::Crater(Scene& scene, const Record& params) : FadingMark(scene, params) {
    scatter(params, 1, ease::inQuad);
}

BurnSplash::BurnSplash(Scene& scene, const Record& params) : FadingMark(scene, params) {
    fadeOut(2000ms, ease::inExpo);
}

Trail::Trail(Scene& scene, const Record& params) : DefaultObject(scene, params) {
    displayObject.setReferencePoint(anchor::centerLeft);
}

void Trail::show(Vec2 at, float angle, float xScale) {
    // The previous run ended invisible at alpha 0, so both are reset before the new fade.
    displayObject.isVisible = true;
    displayObject.alpha = 1;
    displayObject.position = at;
    displayObject.rotation = angle;
    displayObject.scale.x = xScale;
    displayObject.tweenTo({.time = 1200ms, .easing = ease::outExpo, .alpha = 0, .onComplete = [this] {
                               displayObject.isVisible = false;
                           }});
}

}  // namespace vex
