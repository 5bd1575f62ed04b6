/*
 * Moves a roll by its velocity in each frame and lets a finger take over. While the finger is
 * held, handleTouch moves the roll and sampleVelocity measures it; after that, drift carries on at
 * the last measured speed until friction brings back the steady drift.
 */
#include "screens/scroll_view.h"

namespace vex {
namespace {

constexpr float driftVelocity = -0.03f;
constexpr float slowestFling = 0.01f;
constexpr float flingFriction = 0.9f;

}  // namespace

ScrollView::ScrollView(Engine& engine, float top) : Group(engine), top(top) {
    position.y = top;
    onTouch = [this](const TouchEvent& touch) { return handleTouch(touch); };
}

void ScrollView::start() {
    height = size().y;
    engine.enterFrame.connect(*this, [this](const FrameEvent& frame) {
        if (finger.isHeld()) {
            sampleVelocity(frame.time);
        } else {
            drift(frame.time);
        }
    });
}

bool ScrollView::handleTouch(const TouchEvent& touch) {
    if (finger.take(touch, this)) {
        prevY = position.y;
        prevTime = engine.now();
        velocity = 0;
        return true;
    }
    if (!finger.follow(touch)) return false;

    if (touch.isOver()) {
        // The clock of drift stood still during the hold. Without this, the first free frame would
        // cover the whole hold in one jump.
        lastTime = engine.now();
        friction = flingFriction;
    } else {
        const float delta = touch.point.y - touch.previous.y;
        const bool isPastAnEnd = position.y > top || position.y < contentSize.y - height;
        position.y += isPastAnEnd ? delta / 2 : delta;
    }
    return true;
}

void ScrollView::drift(Millis now) {
    // The first frame has no predecessor, so it counts as taking no time.
    const Millis elapsed = now - lastTime.value_or(now);
    lastTime = now;

    // Also starts the very first drift, as velocity begins at 0. A fling at 0.011 falls to 0.0099
    // in one frame and becomes the drift in the next.
    if (std::abs(velocity) < slowestFling) driftSteadily();
    velocity *= friction;
    position.y = std::min(position.y + velocity * static_cast<float>(elapsed.count()), contentSize.y);
    if (position.y < -height) {
        position.y = contentSize.y;
        driftSteadily();
    }
}

void ScrollView::sampleVelocity(Millis now) {
    // A frame that took no time says nothing about the speed.
    if (now <= prevTime) return;
    velocity = (position.y - prevY) / static_cast<float>((now - prevTime).count());
    prevY = position.y;
    prevTime = now;
}

void ScrollView::driftSteadily() {
    velocity = driftVelocity;
    friction = 1;
}

}  // namespace vex
