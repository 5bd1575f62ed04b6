#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/signal.h"
#include "engine/base/time.h"

namespace vex {

class DisplayObject;

enum class TouchPhase { began, moved, ended, cancelled };

using TouchId = std::int64_t;

struct TouchEvent {
    TouchId id = 0;
    TouchPhase phase = TouchPhase::began;
    Vec2 point;  ///< in content units
    Vec2 start;  ///< where this finger went down
    Millis time{};
    Vec2 previous;  ///< where this finger was at its last event

    bool isOver() const { return phase == TouchPhase::ended || phase == TouchPhase::cancelled; }
};

/// Returns true if it has handled the event, which then goes no further.
using TouchHandler = std::function<bool(const TouchEvent&)>;

/// Routes fingers. An event goes to the objects under the finger from front to back, each group after its
/// children, and then to the screen-wide listeners, until one of them handles it. While an object has a
/// finger's focus, that finger's events go only to the object and then to the groups around it.
class Touches {
public:
    explicit Touches(DisplayObject& root) : root(root) {}

    /// When off, a finger that goes down while another is down is ignored until it lifts.
    bool multitouch = false;

    /// The focus lasts until it is released or given away, the finger lifts or the object is removed.
    void setFocus(DisplayObject& object, TouchId id);
    void releaseFocus(TouchId id);

    bool isDown(TouchId id) const { return std::ranges::find(fingers, id, &Finger::id) != fingers.end(); }

    Subscription listen(const Lifetime& owner, TouchHandler handler) {
        return screenWide.add(owner, std::move(handler));
    }

    void dispatch(TouchId id, TouchPhase phase, Vec2 point, Millis time);

    /// Ends every touch in progress with a cancel event.
    void cancelAll(Millis time);

private:
    struct Finger {
        TouchId id;
        Vec2 start;
        Vec2 point;
        Handle<DisplayObject> focus;
    };

    Finger* find(TouchId id);
    void deliver(const TouchEvent& event, DisplayObject* focus);

    DisplayObject& root;
    std::vector<Finger> fingers;
    SubscriptionList<TouchHandler> screenWide;
};

}  // namespace vex
