/*
 * Both ways of bursting end in spawnLarvas: a death passes no heading and gets a ring, a bite
 * passes the rotation and gets a fan.
 */
#include "actors/bugs/pink_mama_bug.h"

#include "core/game.h"
#include "core/utils.h"

namespace vex {

void PinkMamaBug::spawnLarvas(std::optional<float> heading) {
    const int count = properties.integer("larvaCount");
    const float radius = properties.number("spawnRadius", 65);
    const float first = heading ? *heading + 90 : game.engine.random.between(1, 360);
    // Five larvae behind a heading of 0 stand at 90, 135, 180, 225 and 270 degrees; in a ring they
    // stand 72 apart. The lower bound of 1 avoids a division by zero.
    const float step = heading ? 180.0f / std::max(count - 1, 1) : 360.0f / std::max(count, 1);
    for (int i = 0; i < count; ++i) {
        const Vec2 at = position() + utils::deg2vec(first + i * step) * radius;
        release(properties.record("larva"), at, heading.value_or(at.x + at.y));
    }
}

void PinkMamaBug::die() {
    // A power-hit takes the brood along; only a frog's meal still spills it.
    if (field.powerhitActive ? deathType == DeathType::frog : diedPlainly()) spawnLarvas(std::nullopt);
    Enemy::die();
}

void PinkMamaBug::leaveAfterBite() {
    spawnLarvas(rotation());
    removeSelf();
}

}  // namespace vex
