/*
 * Plays the opening animation with its closing flash, and keeps the battlefield on hold around a
 * delayed strike. The strike runs on a timer set at construction, while the effect starts on the
 * first resume.
 */
#include "actors/powerups/opening_effect.h"

#include "actors/bugs/enemy.h"

namespace vex {
namespace {

constexpr Millis flashTime = 200ms;

}  // namespace

OpeningEffect::OpeningEffect(Scene& scene, const Record& params, float defaultScale)
    : DefaultObject(scene, params) {
    Sprite& sprite = asSprite();
    sprite.setScale(params.number("scale", defaultScale));
    sprite.onEnd = [this] {
        // The glare is a separate object that removes itself, so it can outlast the effect.
        flash();
        removeSelf();
    };
    sprite.play("play");
    game.playSound(params.handle<SoundRef>("sound"));
}

void OpeningEffect::flash() {
    // It covers the HUD too, but stays an object of the scene and so goes with the level.
    DefaultObject& glare = scene.CreateObject({{"rect", true},
                                               {"width", contentSize.x},
                                               {"height", contentSize.y},
                                               {"x", contentCenter.x},
                                               {"y", contentCenter.y}});
    scene.root.parent()->insert(glare.displayObject);
    glare.displayObject.tweenTo(
        {.time = flashTime, .easing = ease::outQuad, .alpha = 0, .onComplete = [&glare] {
             glare.removeSelf();
         }});
}

AreaStrike::AreaStrike(Battlefield& field, const Record& config, Seconds delay)
    : Powerup(field, config), strikeTimer(setTimeout(delay, [this] { strike(); })) {
    // Paired with the unfreeze in destroy().
    field.freezeSpawners();
    scene.apply<Enemy>(&Enemy::stayOnPause, true);
}

void AreaStrike::onResume() {
    // The exchange lets only the first resume start the effect; later pauses don't replay it.
    if (!std::exchange(preEffectDone, true)) scene.CreateObject(properties.record("effect"));
}

void AreaStrike::destroy() {
    // A timer still active means strike() has not run, so nothing has yet taken the hold off the
    // bugs.
    if (strikeTimer.isActive()) releaseBugs();
    field.unfreezeSpawners();
    Powerup::destroy();
}

}  // namespace vex
