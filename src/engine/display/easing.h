#pragma once

namespace vex {

/// Takes the elapsed fraction of a tween to the fraction of the way covered; 0 gives 0 and 1 gives 1.
using Easing = float (*)(float);

namespace ease {

float linear(float t);
float inQuad(float t);
float outQuad(float t);
float inOutQuad(float t);
float inExpo(float t);
float outExpo(float t);
float outBounce(float t);

/// Swings between the start and the end several times, faster and faster: a warning that time is up.
float blink(float t);

}  // namespace ease
}  // namespace vex
