/*
 * Runs callbacks once the time handed to `update` adds up to theirs. One-shot and periodic timers
 * both begin in `start`, which shares one progress record between the list entry and the handle,
 * so `timeLeft` sees what `update` counts.
 */
#include "core/world/tickrun.h"

#include "engine/base/log.h"

namespace vex {
namespace {

// A timer catches up on every period that a frame covers, and periods come from files that people edit.
constexpr Seconds shortestPeriod = 1ms;

}  // namespace

TimerHandle Tickrun::after(const Lifetime& owner, Seconds time, Callback callback) {
    return start(owner, time, false, std::move(callback));
}

TimerHandle Tickrun::every(const Lifetime& owner, Seconds time, Callback callback) {
    return start(owner, time, true, std::move(callback));
}

TimerHandle Tickrun::start(const Lifetime& owner, Seconds time, bool periodic, Callback callback) {
    if (!(time > 0s)) throw ValueRefused("time must be a positive number");
    if (!callback) throw std::invalid_argument("callback must be a function");
    // Bounds the loop in `update`: at 1 ms, a 100 ms frame makes about 100 calls.
    if (periodic) time = std::max(time, shortestPeriod);
    TimerHandle handle;
    handle.progress = std::make_shared<TimerHandle::Progress>(TimerHandle::Progress{time, 0s});
    handle.subscription = timers.add(owner, {handle.progress, periodic, std::move(callback)});
    return handle;
}

void Tickrun::update(Seconds dt) {
    if (dt < 0s) throw std::invalid_argument("dt must be a positive number");
    timers.visit([dt](Timer& timer, Subscription& subscription) {
        auto& [time, running] = *timer.progress;
        running += dt;
        // Asked again on each pass, as a callback may cancel its own timer. With a 100 ms period,
        // a dt of 250 ms fires twice and leaves 50 ms.
        while (running >= time && subscription.isActive()) {
            running -= time;
            // Cancelled first, so the callback finds its handle inactive and the loop ends after
            // one call.
            if (!timer.periodic) subscription.cancel();
            timer.callback();
        }
    });
}

}  // namespace vex
