/*
 * Keeps a bug airborne until a tap knocks it down. After the spiral it flies on in a state of its
 * own; a tap in either phase starts a timed skid, whose exit restores the old target and switches
 * to walking speeds. Other taps go to the base class.
 */
#include "actors/bugs/flying_bug.h"

#include "actors/bugs/enemy_states.h"

namespace vex {
namespace {

constexpr float skidSpin = 360;  // degrees a second
constexpr float skidAim = 100;   // how far ahead it steers meanwhile

}  // namespace

/// Steers at the food like any bug, but can still be knocked down.
struct FlyingBug::FlyForwardState : State {
    using State::State;
};

struct FlyingBug::Crash : StateOf<FlyingBug> {
    using StateOf::StateOf;

    void enter(const State&) override {
        bug.leaveTheAir();
        bug.animate("hit");
        oldTarget = bug.target();
        bug.setDirection(bug.rotation());
        // Lies along the heading just set, so the skid carries on forwards instead of towards the
        // food.
        bug.setTarget(bug.position() + bug.direction * skidAim);
        bug.rotationSpeed = skidSpin;
        timeLeft = bug.crashDuration;
        bug.playSound("crackSound");
    }

    void exit(const State&) override {
        bug.animateWalk();
        bug.setTarget(oldTarget);
        // The skid has turned the sprite, by about 108 degrees in 0.3 seconds from its spin alone,
        // so the heading is taken afresh.
        bug.setDirection(bug.rotation());
        // Done on exit, so a freeze or blast that cuts the skid short also leaves the bug on foot.
        bug.goOnFoot();
    }

    void onFrame(float dt) override {
        if (timeLeft <= 0) return bug.gotoDefault();
        timeLeft -= dt;
        bug.walk(dt);
        bug.displayObject.rotation += skidSpin * bug.spin * dt;
    }

    Vec2 oldTarget;
    float timeLeft = 0;
};

FlyingBug::FlyingBug(Battlefield& field, const Record& pawn)
    : BigFly(field, pawn), crashDuration(properties.number("crashDuration", 0.3f)) {
    animate(speedCoef() < 1 ? "fly_slow" : "fly");
}

void FlyingBug::slowdown(bool on) {
    BigFly::slowdown(on);
    matchPace("fly", "fly_slow");
}

void FlyingBug::endSpiral() {
    gotoState<FlyForwardState>(*this);
}

bool FlyingBug::canCrash() const {
    return isSpiralling() || states.is<FlyForwardState>();
}

void FlyingBug::onTap(Vec2 point) {
    if (!canCrash()) return BigFly::onTap(point);
    // Set before the state change, because the skid reads it every frame.
    spin = spinFrom(point);
    gotoState<Crash>(*this);
}

void FlyingBug::goOnFoot() {
    speed = properties.number("walkSpeed", speed);
    rotationSpeed = properties.number("walkRotationSpeed", rotationSpeed);
}

}  // namespace vex
