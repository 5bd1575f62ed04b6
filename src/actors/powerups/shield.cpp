/*
 * Puts two sensor rings on a fixed body and turns bug contacts into `onEnter` and `onLeave`, which
 * the kinds of shield fill in. The standard shield tells a bug of the outer ring and damages it at
 * the inner one; the electric shield damages it at either. With `foodCover` the food is
 * deactivated for as long as the shield stands.
 */
#include "actors/powerups/shield.h"

#include "actors/bugs/enemy.h"
#include "actors/food.h"
#include "actors/powerups/bug_contacts.h"

namespace vex {
namespace {

constexpr float shieldDamage = 1000;
constexpr Millis fadeInTime = 500ms;
constexpr float blinkAlpha = 0.5f;

}  // namespace

Shield::Shield(Battlefield& field, const Record& config)
    : Powerup(field, config.without("physicBody")), foodCover(properties.flag("foodCover", true)) {
    displayObject.rotation = game.engine.random.between(1, 360);
    displayObject.tweenFrom({.time = fadeInTime, .easing = ease::outQuad, .alpha = 0});
    beforeEnd(
        [this] { displayObject.tweenTo({.time = blinkTime, .easing = ease::blink, .alpha = blinkAlpha}); });

    // The order matters: the fixture's index is cast to `Ring`, and the outer one comes first.
    const BodyDef rings{.type = BodyType::fixed,
                        .fixtures = {bugSensor(properties.number("outerRadius")),
                                     bugSensor(properties.number("innerRadius"))}};
    senseBugs(displayObject, rings, [this](Enemy& bug, const Collision& collision) {
        collision.began ? onEnter(bug, static_cast<Ring>(collision.ownFixture)) : onLeave(bug);
    });
    if (foodCover) scene.apply<Food>(&Food::deactivate);
}

void Shield::destroy() {
    // Every bug is told, inside the rings or not, since the physics reports no end of contact with
    // a body that has gone.
    scene.apply<Enemy>([this](Enemy& bug) { bug.onShieldDestroyed(*this, contentCenter); });
    if (foodCover) scene.apply<Food>(&Food::activate);
    Powerup::destroy();
}

void PowerStandardShield::onEnter(Enemy& bug, Ring ring) {
    if (ring == Ring::outer) {
        bug.onShieldCollosion(*this);
    } else if (!bug.immuneToInnerShield()) {
        // The mark is set before the damage, so that it is already there if the bug dies of it.
        bug.killedByShield = true;
        bug.onDamage(shieldDamage);
    }
}

void PowerStandardShield::onLeave(Enemy& bug) {
    bug.onShieldDestroyed(*this);
    bug.updateTargetDirection();
}

void PowerElectricShield::onEnter(Enemy& bug, Ring) {
    bug.deathType = DeathType::electric;
    bug.onDamage(shieldDamage);
}

}  // namespace vex
