/*
 * Plays one animation and removes the object at its end; the blast also switches its body off
 * after a short while.
 */
#include "actors/bugs/death_effects.h"

#include "core/game.h"

namespace vex {

OneShotEffect::OneShotEffect(Scene& scene, const Record& params, std::string_view sequence)
    : DefaultObject(scene, params) {
    Sprite& sprite = asSprite();
    sprite.rotation = game.engine.random.between(1, 360);
    sprite.setScale(params.number("scale", 3.5f));
    sprite.onEnd = [this] { removeSelf(); };
    sprite.play(sequence);
}

BlastEffect::BlastEffect(Scene& scene, const Record& params) : OneShotEffect(scene, params, "explode") {
    listenToFrames(true);
    listenToPause(true);
}

void BlastEffect::onFrame(const FrameEvent&) {
    // Paused frames do not count. The first counted frame returns here and the second turns the
    // body off, so that bugs coming later are not caught.
    if (scene.isPaused() || ++framesPlayed < 2) return;
    displayObject.body()->setActive(false);
    listenToFrames(false);
}

HitEffect::HitEffect(Scene& scene, const Record& params) : OneShotEffect(scene, params, "play") {
    const Value::List& sounds = params.list("sounds");
    // An empty list offers nothing to pick from, so the effect stays silent.
    if (!sounds.empty()) game.playSound(game.engine.random.pick(sounds).handle<SoundRef>());
}

}  // namespace vex
