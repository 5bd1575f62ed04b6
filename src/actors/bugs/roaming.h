#pragma once

#include "core/record.h"
#include "engine/base/geometry.h"
#include "engine/base/random.h"

namespace vex {

/// Anywhere on the screen but its very edge.
Vec2 randomFieldPoint(Random& random);

/// A place on an ellipse around the food, for the bugs that circle it.
struct Orbit {
    Vec2 center;
    Vec2 halfAxes;
    float angle = 0;  ///< radians

    /// The ellipse that a fly spawner has written into the pawn; without one, the circle through `start`.
    static Orbit of(const Record& pawn, Vec2 center, Vec2 start);

    Vec2 point(float scale = 1) const;

    struct Hop {
        Vec2 point;
        int sense;  ///< 1 clockwise, -1 against the clock
    };
    /// Moves on either way by a random angle, and picks a point there at 50 to 80 percent of the ellipse.
    Hop hop(Random& random, int minDegrees, int maxDegrees);
};

}  // namespace vex
