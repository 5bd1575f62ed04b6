/*
 * A finger's touch passes through three stages: grab ties the body to the finger with a spring
 * joint, moves drag the joint's target, and lifting the finger flings the bug into the Unguided
 * state with its momentum.
 */
#include "actors/bugs/stinky_bug.h"

#include "actors/bugs/enemy_states.h"

namespace vex {
namespace {

constexpr float throwLinearDamping = 0.6f;
constexpr float throwAngularDamping = 1.8f;

}  // namespace

bool StinkyBug::onFinger(const TouchEvent& touch) {
    if (touch.phase == TouchPhase::began) {
        // A second finger on a held bug is swallowed, but does not take over the grip.
        if (!isHeld()) grab(touch);
        return true;
    }
    if (!isHeld() || touch.id != finger) return false;
    if (touch.isOver()) {
        fling();
    } else {
        body.setTouchJointTarget(touch.point);
    }
    return true;
}

void StinkyBug::grab(const TouchEvent& touch) {
    gotoDefault();
    playSound("squirtSound");
    animate("hit");
    body.setVelocity({});

    TouchJointDef joint{.grip = properties.flag("center") ? position() : touch.point};
    if (properties.has("maxForce")) joint.maxForce = properties.number("maxForce");
    // Springs keep the joint's own defaults for what the pawn does not give.
    joint.frequency = properties.number("frequency", joint.frequency);
    joint.dampingRatio = properties.number("dampingRatio", joint.dampingRatio);
    body.attachTouchJoint(joint);
    finger = touch.id;
    game.engine.touches.setFocus(touchArea, finger);
}

void StinkyBug::fling() {
    // The qualified name calls this version even if a derived class overrides releaseGrip.
    StinkyBug::releaseGrip();
    gotoState<Unguided>(*this);
    body.setDamping(throwLinearDamping, throwAngularDamping);
}

void StinkyBug::releaseGrip() {
    if (!isHeld()) return;
    body.removeTouchJoint();
    game.engine.touches.releaseFocus(finger);
}

void StinkyBug::onPause() {
    // The grip is given up before the pause, so the bug does not stay tied to a finger through it.
    if (isHeld()) fling();
    Enemy::onPause();
}

}  // namespace vex
