/*
 * Turns the touches of one finger into the offset of the content, and glides on by itself
 * afterwards. While the finger holds, follow places the content and records a short trail; on
 * release, fingerSpeed turns the trail into a starting speed for glide. Each way of letting go
 * ends in gliding, even at speed 0, because that is what brings the list back from past an end.
 */
#include "level/panel/kinetic_list.h"

namespace vex {
namespace {

// Only the last moments of a stroke give the throw its speed: a finger that has rested throws nothing.
constexpr Millis throwWindow = 100ms;
constexpr Millis shortestThrow = 8ms;
constexpr float fastestThrow = 1800;
constexpr float restingSpeed = 8;

// Rates of decay, per second.
constexpr float friction = 4;
constexpr float brakingPastEnd = 30;
constexpr float springBack = 12;

/// Past an end, the list moves by this share of the finger's way.
constexpr float give = 0.35f;
constexpr float settledWithin = 0.1f;

// Long frames are glided in pieces, so that a throw cannot leap far past an end.
constexpr float longestStep = 1.0f / 120;
constexpr float longestFrame = 2;

}  // namespace

KineticList::KineticList(Engine& engine, Rect area, float margin)
    : Group(engine), content(addAt<Group>({area.left + margin, 0})), area(area), margin(margin) {
    mask = area;
    addAt<TouchArea>(area.center(), area.size());
    onTouch = [this](const TouchEvent& touch) {
        handleTouch(touch);
        return true;
    };
}

void KineticList::handleTouch(const TouchEvent& touch) {
    if (finger.take(touch, hasSelectedItem() ? nullptr : this)) {
        gliding.cancel();
        // Undoes the resistance, so that the content does not jump when caught past an end. Caught
        // 7 past the end, it counts as 7 / 0.35 = 20 past; follow then takes 65% of that, 13, off
        // again.
        const float past = overshoot(content.position.x);
        grip = content.position.x - past + past / give - touch.point.x;
        trail.clear();
    }
    if (!finger.follow(touch)) return;

    follow(touch);
    if (touch.isOver()) startGliding(touch.phase == TouchPhase::ended ? fingerSpeed() : 0);
}

void KineticList::follow(const TouchEvent& touch) {
    const float wanted = grip + touch.point.x;
    content.position.x = wanted - overshoot(wanted) * (1 - give);

    // The newest sample has age 0, so the loop stops there at the latest and the trail never runs
    // empty.
    trail.push_back({touch.time, touch.point.x});
    while (touch.time - trail.front().time > throwWindow) trail.pop_front();
}

float KineticList::fingerSpeed() const {
    const Millis span = trail.back().time - trail.front().time;
    // Too short a span would give a wild quotient. A way of 30 in 50 ms gives 600 per second; 30
    // in 10 ms would give 3000 and is cut to 1800.
    if (span < shortestThrow) return 0;
    const auto perSecond = static_cast<float>((trail.back().x - trail.front().x) / Seconds(span).count());
    return std::clamp(perSecond, -fastestThrow, fastestThrow);
}

void KineticList::letGo() {
    // Without a held finger, a glide already under way is left alone.
    if (!finger.isHeld()) return;
    finger.letGo();
    startGliding(0);
}

void KineticList::startGliding(float initialSpeed) {
    speed = initialSpeed;
    gliding = engine.enterFrame.connect(*this, [this](FrameEvent& frame) {
        float left = std::min(static_cast<float>(frame.lastFrameTime.count()), longestFrame);
        for (; left > 0 && gliding.isActive(); left -= longestStep) glide(std::min(left, longestStep));
    });
}

void KineticList::glide(float seconds) {
    float& offset = content.position.x;
    offset += speed * seconds;
    const float past = overshoot(offset);
    speed *= std::exp(-(past == 0 ? friction : brakingPastEnd) * seconds);
    // Exponential decay makes the spring independent of the length of the step.
    offset -= past * (1 - std::exp(-springBack * seconds));

    if (std::abs(speed) < restingSpeed && std::abs(past) < settledWithin) {
        // Removes the last remainder, so the list rests exactly on its end.
        offset -= overshoot(offset);
        gliding.cancel();
    }
}

float KineticList::overshoot(float offset) const {
    const float atStart = area.left + margin;
    // An area from 0 to 300 with margin 20 and content 500 wide allows offsets from -220 to 20.
    // For content that fits, the minimum makes both limits equal, which pins the list to its start
    // and keeps the clamp valid.
    const float atEnd = std::min(atStart, area.right - margin - content.localBounds().right);
    return offset - std::clamp(offset, atEnd, atStart);
}

}  // namespace vex
