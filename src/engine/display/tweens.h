#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/base/signal.h"
#include "engine/base/time.h"
#include "engine/display/easing.h"

namespace vex {

class DisplayObject;

/// A real-time animation of the named properties; the others are left alone.
struct Tween {
    Millis time = 500ms;
    Millis delay{};
    Easing easing = ease::linear;
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> rotation;
    std::optional<float> xScale;
    std::optional<float> yScale;
    std::optional<float> alpha;
    std::function<void()> onComplete;  ///< not called if the tween is cancelled or its object removed
};

/// Runs the tweens. Where two move the same property, the one started later wins.
class Tweens {
public:
    Subscription to(DisplayObject& target, Tween tween);

    /// Puts the object at the given values now and moves it back to where it was.
    Subscription from(DisplayObject& target, Tween tween);

    /// Sets the time from which new tweens count.
    void setTime(Millis time) { now = time; }
    void update();

private:
    static constexpr std::size_t propertyCount = 6;

    struct Running {
        DisplayObject* target;
        Tween tween;
        Millis start;
        std::optional<std::array<float, propertyCount>> origin;  // taken when the delay is over
    };

    SubscriptionList<Running> running;
    Millis now{};
};

}  // namespace vex
