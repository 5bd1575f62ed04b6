#pragma once

#include <deque>

#include "autoplay/cabinet.h"

namespace vex {
class Enemy;
}

namespace vex::autoplay {

/// Whether a finger can get at this point of the battlefield.
bool isReachable(Vec2 point);

/// Whether a bug that must be grabbed is free, and far enough from the edge for a throw to gather speed.
bool isReadyToGrab(const Enemy& bug);

/// Whether a bug that is grabbed must go to the bucket rather than off the screen.
bool belongsInBucket(const Enemy& bug);

/// A finger's way across the screen, one point a frame, while the game goes on.
class Stroke {
public:
    Stroke() = default;

    /// Throws what lies under the finger toward the nearest edge.
    static Stroke flick(Vec2 from);

    /// Takes it to the bucket, around the food, at `speed` units a second.
    static Stroke carry(Vec2 from, float speed);

    bool isDone() const { return points.empty(); }
    void advance(Cabinet& cabinet, TouchId finger);

private:
    void lineTo(Vec2 end, float speed);

    std::deque<Vec2> points;
    bool hasBegun = false;
};

}  // namespace vex::autoplay
