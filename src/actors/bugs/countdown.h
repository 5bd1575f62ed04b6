#pragma once

#include <functional>
#include <optional>

#include "core/world/default_object.h"

namespace vex {

/// A one-shot scene timer that a bug starts again and again, and that keeps its time over a freeze.
class Countdown {
public:
    Countdown(DefaultObject& owner, std::function<void()> onDue) : owner(owner), onDue(std::move(onDue)) {}

    /// Replaces whatever time was running or put by.
    void start(Seconds time);
    void cancel();
    bool isRunning() const { return timer.isActive(); }

    /// Multiplies the time left.
    void stretch(float factor);

    /// Puts the time left by until `resume`.
    void suspend();
    void resume();

private:
    DefaultObject& owner;
    std::function<void()> onDue;
    TimerHandle timer;
    std::optional<Seconds> putBy;
};

}  // namespace vex
