/*
 * A press starts frame events, and `onFrame` counts down and lets out one cloud at a time at the
 * nozzle. Lifting the finger stops the frames and the sound but keeps `emitted`, so the next press
 * goes on with what is left. After the last cloud a timer ends the power-up. The clouds are scene
 * objects of their own, which sense bugs and poison them without the spray's help.
 */
#include "actors/powerups/power_spray.h"

#include "actors/bugs/enemy.h"
#include "actors/powerups/bug_contacts.h"

namespace vex {
namespace {

constexpr float cloudSize = 64;
constexpr float cloudAlpha = 0.7f;
constexpr float fadedAlpha = 0.1f;
constexpr Millis growTime = 100ms;
constexpr Millis fadeTime = 300ms;

Seconds lifeTimeOf(const Record& properties) {
    return Seconds{properties.number("partLifeTime", 3)};
}

}  // namespace

PowerSpray::PowerSpray(Battlefield& field, const Record& config)
    : PowerHitModifier(field, config),
      particleLimit(properties.number("limit", 100)),
      partLifeTime(lifeTimeOf(properties)),
      emissionDelay(1.0 / properties.number("emmisionRate", 15)) {
    // With no cloud to let out, it goes as a spray that has let out its last and whose clouds are gone.
    if (emitted >= particleLimit) listenToFrames(true);
}

bool PowerSpray::onTouch(const TouchEvent& touch) {
    // This is set for every phase, so the clouds follow the finger as it moves.
    nozzle = touch.point;
    if (touch.phase == TouchPhase::began && emitted < particleLimit) {
        follow(touch.id);
        listenToFrames(true);
    }
    return false;
}

void PowerSpray::onFingerGone() {
    // The wait is dropped, so the next press lets out a cloud on its first frame.
    nextEmissionAfter = {};
    silence();
}

void PowerSpray::onFrame(const FrameEvent& frame) {
    // A spray with a `limit` above 0 does not get here after its last cloud, because `silence` has
    // turned the frames off by then.
    if (emitted >= particleLimit) {
        removeSelf();
        return;
    }
    if (soundChannel == noChannel) soundChannel = playOwnSound({.loops = loopForever});
    if (nextEmissionAfter > 0s) {
        // The frame that uses up the wait lets nothing out, and the overshoot is not carried over.
        // With a delay of 0.1 seconds and frames of 0.04, three frames bring it to -0.02 and the
        // fourth emits.
        nextEmissionAfter -= frame.lastFrameTime;
        return;
    }
    nextEmissionAfter = emissionDelay;
    emit();
    if (emitted < particleLimit) return;

    // The slot is free while the last cloud still hangs, so another power-up of the group can be
    // used. `silence` must stop the frames here, or the next one would take the branch at the top
    // and remove the spray before its timer.
    giveSlotBack();
    silence();
    setTimeout(partLifeTime, [this] { removeSelf(); });
}

void PowerSpray::emit() {
    // An empty list gives an empty `filename`, and nothing is picked from it.
    const Value::List& images = properties.list("images");
    scene.create<SprayParticle>(
        properties.with({{"script", "SprayParticle"},
                         {"layer", layer()},
                         {"filename", images.empty() ? Value() : game.engine.random.pick(images)},
                         {"width", cloudSize},
                         {"height", cloudSize},
                         {"x", nozzle.x},
                         {"y", nozzle.y}}),
        scene);
    updateUsageProgress(static_cast<double>(++emitted) / particleLimit);
}

void PowerSpray::silence() {
    listenToFrames(false);
    // The exchange forgets the channel, so repeated calls do not stop it twice and the next stroke
    // starts the sound anew.
    game.engine.audio.stop(std::exchange(soundChannel, noChannel));
}

void PowerSpray::destroy() {
    silence();
    PowerHitModifier::destroy();
}

SprayParticle::SprayParticle(Scene& scene, const Record& params)
    : DefaultObject(scene, params), damageSpeed(params.number("damageSpeed", 20)) {
    Random& random = game.engine.random;
    displayObject.alpha = cloudAlpha;
    displayObject.rotation = random.between(1, 360);
    displayObject.setScale(
        random.real(params.number("partMinScale", 0.8f), params.number("partMaxScale", 1)));
    const float startScale = params.number("partStartScale", 0.3f);
    displayObject.tweenFrom({.time = growTime, .xScale = startScale, .yScale = startScale});

    senseBugs(displayObject,
              {.type = BodyType::kinematic, .fixtures = {bugSensor(params.number("radius", 60))}},
              [this](Enemy& bug, const Collision& collision) { onContact(bug, collision.began); });

    // The fade comes on top of the life time: with the default of 3 seconds a cloud goes after
    // about 3.3, and it still senses bugs while it fades.
    setTimeout(lifeTimeOf(params), [this, endScale = params.number("partEndScale", 1.2f)] {
        displayObject.tweenTo({.time = fadeTime,
                               .xScale = endScale,
                               .yScale = endScale,
                               .alpha = fadedAlpha,
                               .onComplete = [this] { removeSelf(); }});
    });
}

void SprayParticle::onContact(Enemy& bug, bool began) {
    // The speed is added when contact begins and is not taken back when it ends; the empty
    // optional below just reports the end.
    if (began) bug.addDamageSpeed(damageSpeed);
    bug.affectBySpray(displayObject, began ? std::optional(damageSpeed) : std::nullopt);
}

void SprayParticle::destroy() {
    // The physics reports no end of a contact with something that has gone.
    scene.apply<Enemy>([this](Enemy& bug) { onContact(bug, false); });
    DefaultObject::destroy();
}

}  // namespace vex
