/*
 * Works out the way of a finger that throws a bug off the screen or carries it to the bucket. A
 * Stroke is built whole, as a queue with one point for each frame, and advance then sends one
 * point to the game at each call. The caller steps the game between the calls and stops once
 * isDone.
 */
#include "autoplay/stroke.h"

#include "actors/bugs/enemy.h"
#include "core/utils.h"

namespace vex::autoplay {
namespace {

constexpr Rect pauseButton = Rect::centered({46, 46}, {460, 20});
constexpr Vec2 bucket{457, 290};
constexpr float runUp = 25;
constexpr float flickLength = 70;
constexpr float flickSpeed = 600;

// A bug that is carried still bites, so it is kept this far from the middle of the plate.
constexpr float clearance = 100;

Vec2 onScreen(Vec2 point) {
    return {std::clamp(point.x, 0.0f, contentSize.x), std::clamp(point.y, 0.0f, contentSize.y)};
}

// Finds the point of the line nearest to the plate's middle; it counts only if it lies between the
// ends. Where both ends coincide, the division gives NaN and the answer is false.
bool passesTheFood(Vec2 from, Vec2 to) {
    const Vec2 way = to - from;
    const float along = (contentCenter - from).dot(way) / way.lengthSquared();
    return along > 0 && along < 1 && (from + way * along - contentCenter).length() < clearance * 0.9f;
}

}  // namespace

bool isReachable(Vec2 point) {
    return contentArea.contains(point) && !pauseButton.contains(point);
}

bool isReadyToGrab(const Enemy& bug) {
    return !bug.isHeld() && !bug.isUnguided() && contentArea.grown(-runUp).contains(bug.position());
}

bool belongsInBucket(const Enemy& bug) {
    return bug.className == "ColoradoBug";
}

Stroke Stroke::flick(Vec2 from) {
    const Vec2 offset = from - contentCenter;
    // The nearer edge is the one with less room left beyond the offset; on a tie the throw goes up
    // or down.
    const bool sideways = contentCenter.x - std::abs(offset.x) < contentCenter.y - std::abs(offset.y);
    const Vec2 outward = utils::vec2normalize(sideways ? Vec2{offset.x, 0} : Vec2{0, offset.y});
    Stroke stroke;
    stroke.points = {from};
    stroke.lineTo(onScreen(from + outward * flickLength), flickSpeed);
    return stroke;
}

Stroke Stroke::carry(Vec2 from, float speed) {
    Stroke stroke;
    stroke.points = {from};
    const float turn = (from - contentCenter).cross(bucket - contentCenter) > 0 ? 35 : -35;
    // Goes round the food in steps of 35 degrees at 120 from its middle until the straight way to
    // the bucket is clear. Between two such points the line comes no nearer than about 114, which
    // keeps the clearance of 100.
    for (float angle = utils::vec2deg(from - contentCenter); passesTheFood(stroke.points.back(), bucket);) {
        angle += turn;
        stroke.lineTo(contentCenter + utils::deg2vec(angle) * clearance * 1.2f, speed);
    }
    stroke.lineTo(bucket, speed);
    // The bug trails the finger on a spring.
    stroke.points.insert(stroke.points.end(), 4, bucket);
    return stroke;
}

void Stroke::lineTo(Vec2 end, float speed) {
    const Vec2 start = points.back();
    // The extra frame keeps each step below the given speed, and makes a line of no length one
    // point instead of a division by zero.
    const int frames =
        1 + static_cast<int>(Seconds((end - start).length() / speed) / HeadlessBackend::standardFrame);
    for (int frame = 1; frame <= frames; ++frame) points.push_back(start + (end - start) * frame / frames);
}

// Needs a stroke that is not done, as it takes the front of the queue. The last point is sent
// twice, as a move and as the end of the touch.
void Stroke::advance(Cabinet& cabinet, TouchId finger) {
    const Vec2 point = points.front();
    points.pop_front();
    cabinet.touch(std::exchange(hasBegun, true) ? TouchPhase::moved : TouchPhase::began, point, finger);
    if (points.empty()) cabinet.touch(TouchPhase::ended, point, finger);
}

}  // namespace vex::autoplay
