/*
 * Each tap spawns two scene objects at the touched point, an explosion and its cracks, and uses up
 * one hit. The explosion does the killing through its own sensor, so the power-up can remove
 * itself right after the last tap without waiting for it.
 */
#include "actors/powerups/power_hit.h"

#include "actors/bugs/enemy.h"
#include "actors/powerups/bug_contacts.h"

namespace vex {
namespace {

constexpr Blast deadlyBlast{.explosion = {}, .damage = 5555, .fromPowerHit = true};

}  // namespace

PowerHit::PowerHit(Battlefield& field, const Record& config)
    : PowerHitModifier(field, config), quantity(properties.number("quantity", 10)), hitsLeft(quantity) {
    field.powerhitActive = true;
}

bool PowerHit::onTouch(const TouchEvent& touch) {
    if (touch.phase != TouchPhase::began) return false;
    const Record place{{"x", touch.point.x}, {"y", touch.point.y}};
    scene.CreateObject(properties.record("explosion").with(place).set("script", "PowerHitExplosion"));
    scene.CreateObject(properties.record("cracks").with(place));
    playOwnSound();

    --hitsLeft;
    // With a `quantity` of 10 the first tap leaves 9 and shows 0.1; the tenth leaves 0, shows 1
    // and ends the power-up.
    updateUsageProgress(static_cast<double>(quantity - hitsLeft) / quantity);
    if (hitsLeft <= 0) removeSelf();
    return true;
}

void PowerHit::destroy() {
    field.powerhitActive = false;
    PowerHitModifier::destroy();
}

PowerHitExplosion::PowerHitExplosion(Scene& scene, const Record& params) : BlastEffect(scene, params) {
    displayObject.setScale(params.number("scale", 0.5f));
    senseBugs(displayObject, {.fixtures = {bugSensor(params.number("damageRadius", 50))}},
              [](Enemy& bug, const Collision& collision) {
                  // A bug with damage still pending is passed over, so overlapping blasts do not
                  // add up on it.
                  if (collision.began && !bug.hasPendingDamage()) bug.hit(deadlyBlast);
              });
}

}  // namespace vex
