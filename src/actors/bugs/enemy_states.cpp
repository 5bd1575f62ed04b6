#include "actors/bugs/enemy_states.h"

namespace vex {
namespace {

constexpr float blastLinearDamping = 10;
constexpr float blastAngularDamping = 0.1f;
constexpr Vec2 blastLever{2, 4};  // off centre, so that the bug spins
constexpr float restingSpeed = 10;

// Ice farther out than this would be beyond the player's reach.
constexpr Rect reachableArea = contentArea.grown(25);

}  // namespace

bool Enemy::answerTouch(const TouchEvent& touch) {
    if (paused) return false;
    const bool holding = isHeld();
    // Whatever a kind keeps of a finger, its lift passes on unless it lets go of this bug: the blade and the
    // spray must hear that the finger has gone.
    return states->onTouch(touch) && (holding || !touch.isOver());
}

bool Enemy::State::onTouch(const TouchEvent& touch) {
    if (bug.isHeld() && touch.isOver()) return bug.onFinger(touch);
    if (bug.field.powerhitActive) return false;
    if (!bug.field.bladeInUse) return bug.onFinger(touch);
    bug.catanaHit();
    return false;
}

void Enemy::State::hit(const Blast& blast) {
    bug.damageToApply = blast.damage;
    bug.gotoState<Unguided>(bug);
    bug.body.setDamping(blastLinearDamping, blastAngularDamping);
    bug.body.applyImpulse(blast.explosion, bug.position() + blastLever);
}

void Enemy::State::freeze() {
    bug.gotoState<Frozen>(bug);
}

void Enemy::State::unfreeze() {
    bug.carryOn();
    // The freeze may have caught the bug in the middle of a stun or a flight.
    if (bug.sequence() == "hit" && !bug.isHeld()) bug.animateWalk();
    bug.applyPendingDamage();
}

void Enemy::State::burn() {
    bug.deathType = DeathType::burned;
    bug.die();
}

void Enemy::Dead::enter(const State& previous) {
    if (dynamic_cast<const Frozen*>(&previous)) bug.deathType = DeathType::frozen;
    bug.releaseGrip();
}

bool Enemy::Dead::onTouch(const TouchEvent& touch) {
    return touch.phase == TouchPhase::began && !bug.field.powerhitActive && !bug.field.bladeInUse;
}

void Enemy::Unguided::onFrame(float) {
    if (bug.diesOffScreen() && !contentArea.contains(bug.position())) {
        bug.kill();
    } else if (bug.velocity().lengthSquared() < restingSpeed * restingSpeed) {
        bug.carryOn();
        bug.applyPendingDamage();
    }
}

void Enemy::Unguided::exit(const State&) {
    bug.body.setVelocity({});
    bug.body.setAngularVelocity(0);
    bug.body.setDamping(0, 0);
    bug.velocityAtShield = {};
    bug.animateWalk();
    bug.setDirection(bug.rotation());
    bug.onFlightEnd();
}

void Enemy::Frozen::enter(const State&) {
    bug.giveBackHold();
    bug.releaseGrip();
    bug.body.setVelocity({});
    bug.body.setAngularVelocity(0);
    bug.sprite.pause();
    bug.sprite.isVisible = false;
    bug.showPoison(false);
    if (bug.properties.has("imgFrozen")) ice = &bug.addOverlay(bug.properties.text("imgFrozen"));
    if (!reachableArea.contains(bug.position())) shatter();
}

void Enemy::Frozen::exit(const State&) {
    bug.sprite.isVisible = true;
    if (!bug.paused) bug.sprite.play();
    bug.showPoison(true);
    bug.steering = true;
    if (ice) std::exchange(ice, nullptr)->removeSelf();
}

bool Enemy::Frozen::onTouch(const TouchEvent& touch) {
    if (bug.field.bladeInUse) {
        // The blade answers to the kind, and a ninja keeps it off through the ice.
        bug.catanaHit();
        return false;
    }
    if (touch.phase != TouchPhase::began) return false;
    shatter();
    return !bug.field.powerhitActive;
}

void Enemy::Frozen::preUnfreeze() {
    if (ice) ice->tweenTo({.time = 1500ms, .easing = ease::blink, .alpha = 0.5f});
}

}  // namespace vex
