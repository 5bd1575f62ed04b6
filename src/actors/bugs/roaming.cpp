/*
 * Helpers that pick the points bugs roam to, on the screen or around the food.
 */
#include "actors/bugs/roaming.h"

#include "engine/backend.h"

namespace vex {

Vec2 randomFieldPoint(Random& random) {
    constexpr Rect area = contentArea.grown(-10);
    const auto between = [&](float low, float high) {
        return static_cast<float>(random.between(static_cast<int>(low), static_cast<int>(high)));
    };
    return {between(area.left, area.right), between(area.top, area.bottom)};
}

// Without written axes, a start 30 right of and 40 below the center gives a circle of radius 50.
Orbit Orbit::of(const Record& pawn, Vec2 center, Vec2 start) {
    const Vec2 offset = start - center;
    return {.center = center,
            .halfAxes = {pawn.number("_w", offset.length()), pawn.number("_h", offset.length())},
            .angle = pawn.number("_angle", std::atan2(offset.y, offset.x))};
}

Vec2 Orbit::point(float scale) const {
    return center + Vec2{std::cos(angle) * halfAxes.x, std::sin(angle) * halfAxes.y} * scale;
}

Orbit::Hop Orbit::hop(Random& random, int minDegrees, int maxDegrees) {
    // The angle is kept, so each hop starts from where the last one ended. As y points down, a
    // growing angle runs clockwise.
    const int sense = random.between(0, 1) == 0 ? -1 : 1;
    angle += toRadians(sense * random.between(minDegrees, maxDegrees));
    return {point(random.between(5, 8) * 0.1f), sense};
}

}  // namespace vex
