#pragma once

#include "core/ui/touch_area.h"

namespace vex {

/// A roll that drifts upward and starts again from the bottom edge once it has passed. One finger can hold,
/// drag and fling it. Its origin is its top edge.
class ScrollView : public Group {
public:
    /// The roll starts at `top`. A drag is slowed below that, and once the roll's end is in sight.
    ScrollView(Engine& engine, float top);

    /// Starts the drift. The roll must be filled by now: this is when it is measured.
    void start();

private:
    bool handleTouch(const TouchEvent& touch);
    void drift(Millis now);
    void sampleVelocity(Millis now);
    void driftSteadily();

    const float top;
    float height = 0;

    float velocity = 0;  // units a millisecond, downward
    float friction = 1;  // a frame
    std::optional<Millis> lastTime;

    HeldFinger finger;
    float prevY = 0;  // of the roll, at the last sample
    Millis prevTime{};
};

}  // namespace vex
