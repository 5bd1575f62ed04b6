#pragma once

#include <functional>

#include "engine/base/signal.h"
#include "engine/base/time.h"

namespace vex {

/// Real-time timers. They fire at the start of the first frame on which they are due, once a frame at most.
class Timers {
public:
    Subscription after(const Lifetime& owner, Millis delay, std::function<void()> callback) {
        return timers.add(owner, {now + delay, delay, false, std::move(callback)});
    }

    Subscription every(const Lifetime& owner, Millis period, std::function<void()> callback) {
        return timers.add(owner, {now + period, period, true, std::move(callback)});
    }

    /// Sets the time from which new timers count.
    void setTime(Millis time) { now = time; }

    void fireDue() {
        timers.visit([this](Timer& timer, Subscription& subscription) {
            if (now < timer.due) return;
            if (!timer.repeats) subscription.cancel();
            timer.due += timer.period;
            // After a stall the beat starts afresh, or it would fire again on the very next frame.
            if (timer.due <= now) timer.due = now + timer.period;
            timer.callback();
        });
    }

private:
    struct Timer {
        Millis due;
        Millis period;
        bool repeats;
        std::function<void()> callback;
    };

    SubscriptionList<Timer> timers;
    Millis now{};
};

}  // namespace vex
