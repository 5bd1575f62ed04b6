#pragma once

#include <chrono>

namespace vex {

using namespace std::chrono_literals;

/// Frame durations and seconds of unpaused play.
using Seconds = std::chrono::duration<double>;

/// Real time, which runs on while a level is paused: timers, tweens and sprite sequences.
using Millis = std::chrono::duration<double, std::milli>;

}  // namespace vex
