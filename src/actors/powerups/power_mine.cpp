/*
 * A mine goes from waiting to a lit fuse to detonating. The first contact lights the fuse, with
 * `detonateDelay` for an explosion and `delay` for anything else. The fuse's end sets a flag and
 * turns on frame events; the first frame outside a pause then sets off the blast and removes the
 * mine.
 */
#include "actors/powerups/power_mine.h"

#include "actors/bugs/explosion.h"

namespace vex {

bool PowerMine::isApplicable(const Record& config) {
    const Record properties = config.record("properties");
    const Vec2 drop{config.number("dropX"), config.number("dropY")};
    const Vec2 center{properties.number("unapplicableX"), properties.number("unapplicableY")};
    const float radius = properties.number("unapplicableRadius");
    // A drop exactly on the circle is refused: at distance 50 with a radius of 50, 2500 > 2500 is
    // false.
    return (drop - center).lengthSquared() > radius * radius;
}

PowerMine::PowerMine(Battlefield& field, const Record& config)
    : Powerup(field, config.with({{"x", config["dropX"]}, {"y", config["dropY"]}})),
      delay(properties.number("delay")),
      detonateDelay(properties.number("detonateDelay")) {
    asSprite().play("idle");
    const FixtureDef trigger{.radius = properties.number("radius"),
                             .isSensor = true,
                             .category = category::mine,
                             .mask = category::bug | category::thrownBug | category::sensor};
    displayObject.addBody({.type = BodyType::fixed, .fixtures = {trigger}}).onCollision =
        [this](const Collision& collision) { onCollision(collision); };
}

void PowerMine::onCollision(const Collision& collision) {
    if (!collision.began || detonating) return;
    const bool byBlast = ownerOf<Explosion>(collision.other) != nullptr;
    if (!fuse.isActive()) {
        light(byBlast ? detonateDelay : delay);
    } else if (byBlast && detonateDelay < fuse.timeLeft()) {
        // A blast can shorten a burning fuse but never lengthen it. With a `detonateDelay` of 0.3,
        // a fuse with 2 seconds left is cut to 0.3, and one with 0.1 left burns on.
        light(detonateDelay);
    }
}

void PowerMine::light(Seconds fuseLength) {
    fuse.cancel();
    fuse = setTimeout(fuseLength, [this] {
        detonating = true;
        listenToFrames(true);
    });
}

void PowerMine::onFrame(const FrameEvent&) {
    // Paused bugs have no bodies, and the blast would be wasted.
    if (scene.isPaused()) return;
    Explosion::detonate(scene, properties.record("explosion"), position(), layer());
    removeSelf();
}

}  // namespace vex
