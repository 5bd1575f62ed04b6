#pragma once

#include "autoplay/cabinet.h"

namespace vex::autoplay {

/// Pauses the running level, scrolls to a power-up, drags it to a point of the battlefield and resumes.
/// False if its cell turns out to be grey.
bool buyPowerup(Cabinet& cabinet, std::string_view className, Vec2 dropPoint);

}  // namespace vex::autoplay
