#pragma once

#include <functional>
#include <memory>

#include "engine/base/signal.h"
#include "engine/base/time.h"

namespace vex {

/// Refers to a timer of a scene. One that has fired, been cancelled or never been started is not active.
class TimerHandle {
public:
    bool isActive() const { return subscription.isActive(); }
    void cancel() { subscription.cancel(); }

    /// Until it next fires; 0 if it is not active.
    Seconds timeLeft() const { return isActive() ? progress->time - progress->running : Seconds{}; }

private:
    friend class Tickrun;

    struct Progress {
        Seconds time;
        Seconds running;
    };

    Subscription subscription;
    std::shared_ptr<Progress> progress;
};

/// Timers that count only the time they are given. Each ends with its owner.
class Tickrun {
public:
    using Callback = std::function<void()>;

    /// Both throw a DataError unless the time is above 0.
    TimerHandle after(const Lifetime& owner, Seconds time, Callback callback);
    TimerHandle every(const Lifetime& owner, Seconds time, Callback callback);

    /// A periodic timer fires once for each whole period, and carries the rest over.
    void update(Seconds dt);
    void reset() { timers.cancelAll(); }

private:
    struct Timer {
        std::shared_ptr<TimerHandle::Progress> progress;
        bool periodic;
        Callback callback;
    };

    TimerHandle start(const Lifetime& owner, Seconds time, bool periodic, Callback callback);

    SubscriptionList<Timer> timers;
};

}  // namespace vex
