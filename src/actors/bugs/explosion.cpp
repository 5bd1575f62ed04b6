/*
 * A sensor body of two circles turns contact with bugs into blasts: the outer circle pushes, the
 * inner one also harms. The collision handler filters the contacts and hands force and damage to
 * the bug, whose own state decides what follows.
 */
#include "actors/bugs/explosion.h"

#include "actors/bugs/enemy.h"
#include "core/game.h"
#include "core/utils.h"

namespace vex {
namespace {

// The inner circle's place in the constructor's fixture list; the two must agree.
constexpr int damageCircle = 1;

FixtureDef circle(float radius) {
    return {.radius = radius,
            .category = category::sensor,
            .mask = category::bug | category::thrownBug | category::mine};
}

}  // namespace

Explosion::Explosion(Scene& scene, const Record& params)
    : BlastEffect(scene, params), force(params.number("force")), damage(params.number("damage")) {
    Body& body = displayObject.addBody(
        {.fixtures = {circle(params.number("radius", 150)), circle(params.number("damageRadius", 50))}});
    body.onCollision = [this](const Collision& collision) { onCollision(collision); };
    game.playSound(params.handle<SoundRef>("sound"));
}

void Explosion::detonate(Scene& scene, const Record& blast, Vec2 at, Layer* craterLayer) {
    const Record place{{"x", at.x}, {"y", at.y}};
    scene.CreateObject(blast.with(place).set("script", "Explosion"));
    scene.CreateObject(place.with({{"script", "Crater"},
                                   {"layer", craterLayer},
                                   {"filename", craterImage},
                                   {"width", 64},
                                   {"height", 64},
                                   {"scale", 1.2},
                                   {"disapearDuration", 5000}}));
}

void Explosion::onCollision(const Collision& collision) {
    auto* bug = collision.began ? ownerOf<Enemy>(collision.other) : nullptr;
    // A mere push leaves no damage pending, so the inner circle can still strike afterwards. Once
    // damage is pending, a later outer contact must not reset it to 0.
    if (!bug || bug->hasPendingDamage() || bug->immuneToExplosion()) return;
    // With the default radii, a bug of radius 19 centred 100 away touches only the outer circle
    // and takes 0.
    const bool hurts = collision.ownFixture == damageCircle || bug->hurtByOuterBlast();
    bug->hit({.explosion = utils::vec2normalize(bug->position() - position()) * force,
              .damage = hurts ? damage : 0});
}

}  // namespace vex
