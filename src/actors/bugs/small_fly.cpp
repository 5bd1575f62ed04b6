#include "actors/bugs/small_fly.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game.h"
#include "core/utils.h"

namespace vex {
namespace {

constexpr Seconds shortHover = 0.1s;

}  // namespace

SmallFly::SmallFly(Battlefield& field, const Record& pawn)
    : Enemy(field, pawn),
      dashSpeed(std::exchange(speed, 0.0f)),
      turns(game.engine.random.between(properties.integer("minTurns", 1), properties.integer("maxTurns", 1))),
      orbit(Orbit::of(pawn, foodPoint, position())) {
    face(utils::vec2deg(target() - position()));
    hover.start(shortHover);
    trail = scene.create<Trail>({{"script", "Trail"},
                                 {"layer", properties["flytrailsLayer"]},
                                 {"filename", properties["trailImage"]},
                                 {"isVisible", false}},
                                scene);
}

void SmallFly::destroy() {
    if (trail) trail->removeSelf();
    Enemy::destroy();
}

void SmallFly::turn() {
    if (isLeaving()) return;
    // Scene timers run on while a power-up's opening holds the field still.
    if (isPaused()) return hover.start(shortHover);
    if (turns <= 1) {
        speed = dashSpeed;
        updateTargetDirection();
        return;
    }
    --turns;
    gotoRandomPoint();
    // Held within the milliseconds that a whole number keeps, or a long hover would wrap round to none.
    const auto millis = [&](const char* key) {
        const long most = std::numeric_limits<int>::max();
        return static_cast<int>(std::clamp(std::lround(1000 * properties.number(key, 1)), -most, most));
    };
    hover.start(Millis(game.engine.random.between(millis("minTurnTime"), millis("maxTurnTime"))) /
                speedCoef());
}

void SmallFly::gotoRandomPoint() {
    const auto [point, sense] =
        orbit.hop(game.engine.random, properties.integer("minAngle", 30), properties.integer("maxAngle", 30));
    // Mirrored or turned about, the streak points back to where the fly was.
    if (trail) trail->show(point, utils::vec2deg(point - position()) + (sense > 0 ? 180 : 0), sense);
    displayObject.position = point;
    face(toDegrees(orbit.angle) + 180);
    playSound("flySound");
}

void SmallFly::freeze() {
    Enemy::freeze();
    hover.suspend();
}

void SmallFly::unfreeze() {
    Enemy::unfreeze();
    hover.resume();
}

}  // namespace vex
