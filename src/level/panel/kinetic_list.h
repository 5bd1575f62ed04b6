#pragma once

#include <deque>
#include <optional>

#include "core/ui/touch_area.h"

namespace vex {

/// A strip that follows a finger sideways, glides on when the finger lets go, and springs back when it has
/// been pulled or thrown past an end. It sees each touch after the item under the finger.
class KineticList : public Group {
public:
    /// The list shows `area` of its parent. At rest, its ends are no farther in than `margin`.
    KineticList(Engine& engine, Rect area, float margin);

    /// Holds the items, from x 0 to the right.
    Group& content;

    /// Whether a finger holds the list or it is still on its way.
    bool isMoving() const { return finger.isHeld() || gliding.isActive(); }

protected:
    std::optional<TouchId> followedTouch() const { return finger.id(); }

    /// Whether an item has the touch focus, which the list must then leave to it.
    virtual bool hasSelectedItem() const { return false; }

    /// Stops following the finger, and settles without gliding on.
    void letGo();

private:
    struct Sample {
        Millis time;
        float x;
    };

    void handleTouch(const TouchEvent& touch);
    void follow(const TouchEvent& touch);
    float fingerSpeed() const;
    void startGliding(float initialSpeed);
    void glide(float seconds);

    /// How far an offset of the content lies past the nearer end; 0 between the ends.
    float overshoot(float offset) const;

    Rect area;
    float margin;
    HeldFinger finger;
    float grip = 0;  // the content's offset less the finger's x, were there no ends to resist
    std::deque<Sample> trail;
    float speed = 0;
    Subscription gliding;
};

}  // namespace vex
