/*
 * Moves the fly along a shrinking orbit around its target until a countdown ends the spiral. The
 * flies share one sound channel and one count on the battlefield: the first to need the buzz
 * starts it, and the last to leave the air stops it. Freezes, pauses and resumes each bring the
 * shared channel in line with the fly that reports them.
 */
#include "actors/bugs/big_fly.h"

#include "actors/bugs/enemy_states.h"

namespace vex {
namespace {

constexpr float shrinkPerSecond = 0.04f;

}  // namespace

struct BigFly::Fly : StateOf<BigFly> {
    using StateOf::StateOf;

    void enter(const State&) override {
        // Divided by the pace, so that a slowed fly covers as much of its spiral: 6 seconds become
        // 12 at half speed.
        bug.spiralTime.start(Seconds(bug.game.engine.random.between(5, 9)) / bug.speedCoef());
    }

    void exit(const State&) override {
        bug.spiralTime.cancel();
        // The orbit has turned only the picture, so the heading is taken from it before steering
        // goes on.
        bug.setDirection(bug.rotation());
    }

    void onFrame(float dt) override {
        const float time = dt * bug.speedCoef();
        bug.orbit.center = bug.target();
        bug.orbit.angle += bug.sense * bug.circularSpeed * time;
        bug.orbit.halfAxes *= std::max(0.0f, 1 - shrinkPerSecond * time);
        bug.displayObject.position = bug.orbit.point();
        // Faces along the orbit, a quarter turn from the radius, on the side given by `sense`.
        bug.displayObject.rotation = toDegrees(bug.orbit.angle) + 90 * bug.sense;
        // This state moves the fly without `walk`, which would otherwise apply the poison.
        bug.takePoison(dt);
    }
};

BigFly::BigFly(Battlefield& field, const Record& pawn)
    : Enemy(field, pawn),
      sense(game.engine.random.between(1, 2) == 1 ? 1 : -1),
      circularSpeed(properties.number("circularSpeed", 1)),
      orbit(Orbit::of(pawn, foodPoint, position())),
      spiralTime(*this, [this] { endSpiral(); }) {
    ++field.fliesInTheAir;
    buzz();
    gotoState<Fly>(*this);
}

void BigFly::destroy() {
    leaveTheAir();
    Enemy::destroy();
}

bool BigFly::isSpiralling() const {
    return states.is<Fly>();
}

void BigFly::slowdown(bool on) {
    const float before = speedCoef();
    Enemy::slowdown(on);
    // Going from 1 to 0.5 gives a factor of 2, which doubles the time left; an unchanged pace
    // gives 1.
    spiralTime.stretch(before / speedCoef());
}

void BigFly::freeze() {
    Enemy::freeze();
    updateBuzz();
}

void BigFly::unfreeze() {
    Enemy::unfreeze();
    updateBuzz();
}

void BigFly::onPause() {
    Enemy::onPause();
    updateBuzz();
}

void BigFly::onResume() {
    Enemy::onResume();
    updateBuzz();
}

void BigFly::onSoundOn() {
    buzz();
    updateBuzz();
}

void BigFly::onSoundOff() {
    stopBuzz();
}

void BigFly::leaveTheAir() {
    // The exchange lets each fly count down once, however often this is called.
    if (std::exchange(inTheAir, false) && --field.fliesInTheAir == 0) stopBuzz();
}

void BigFly::buzz() {
    if (!inTheAir || field.buzzChannel != noChannel) return;
    field.buzzChannel = game.playSound(properties.handle<SoundRef>("flySound"), {.loops = loopForever});
}

void BigFly::updateBuzz() {
    if (isPaused() || isFrozen()) {
        game.engine.audio.pause(field.buzzChannel);
    } else if (!isLeaving()) {
        game.engine.audio.resume(field.buzzChannel);
    }
}

void BigFly::stopBuzz() {
    game.engine.audio.stop(std::exchange(field.buzzChannel, noChannel));
}

}  // namespace vex
