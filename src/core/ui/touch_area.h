#pragma once

#include <optional>

#include "engine/display/shapes.h"
#include "engine/engine.h"

namespace vex {

/// A rectangle that is never seen but takes touches, for its own handler or for the groups around it.
class TouchArea : public Rectangle {
public:
    TouchArea(Engine& engine, Vec2 size) : Rectangle(engine, size) {
        isVisible = false;
        isHitTestable = true;
    }
};

/// The one finger that works a widget or drags a view. Other fingers mean nothing until it is let go.
class HeldFinger {
public:
    /// Takes a finger that has just landed, unless one is held already. From then on its events go to
    /// `focus`, if that is given, wherever it moves.
    bool take(const TouchEvent& touch, DisplayObject* focus) {
        if (held || touch.phase != TouchPhase::began) return false;
        held = touch.id;
        if (focus) focus->engine.touches.setFocus(*focus, touch.id);
        return true;
    }

    /// Whether the event is the held finger's. Its last event lets it go.
    bool follow(const TouchEvent& touch) {
        if (held != touch.id) return false;
        if (touch.isOver()) letGo();
        return true;
    }

    void letGo() { held.reset(); }

    bool isHeld() const { return held.has_value(); }
    std::optional<TouchId> id() const { return held; }

private:
    std::optional<TouchId> held;
};

}  // namespace vex
