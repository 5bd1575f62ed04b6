/*
 * Keeps the time left either in a running timer or in `putBy`, never in both.
 */
#include "actors/bugs/countdown.h"

namespace vex {

void Countdown::start(Seconds time) {
    cancel();
    timer = owner.setTimeout(std::max<Seconds>(time, 1ms), onDue);
}

void Countdown::cancel() {
    timer.cancel();
    putBy.reset();
}

void Countdown::stretch(float factor) {
    if (isRunning()) start(timer.timeLeft() * factor);
}

void Countdown::suspend() {
    if (!isRunning()) return;
    putBy = timer.timeLeft();
    timer.cancel();
}

void Countdown::resume() {
    // `start` clears `putBy`, but takes its time by value.
    if (putBy) start(*putBy);
}

}  // namespace vex
