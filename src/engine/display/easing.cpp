#include "engine/display/easing.h"

#include <cmath>
#include <numbers>

namespace vex::ease {

float linear(float t) {
    return t;
}

float inQuad(float t) {
    return t * t;
}

float outQuad(float t) {
    return 1 - inQuad(1 - t);
}

float inOutQuad(float t) {
    return t < 0.5f ? inQuad(2 * t) / 2 : (1 + outQuad(2 * t - 1)) / 2;
}

float inExpo(float t) {
    return t <= 0 ? 0 : std::exp2(10 * (t - 1));
}

float outExpo(float t) {
    return 1 - inExpo(1 - t);
}

float outBounce(float t) {
    // A fall and three rebounds, each half as long and a quarter as high as the one before.
    float time = t * 2.75f;
    if (time < 1) return time * time;
    time -= 1;
    float half = 0.5f;
    for (; time > 2 * half && half > 0.125f; half /= 2) time -= 2 * half;
    return 1 - half * half + (time - half) * (time - half);
}

float blink(float t) {
    constexpr float halfSwings = 11;  // odd, so that it ends on the target
    return (1 - std::cos(halfSwings * std::numbers::pi_v<float> * (t + t * t) / 2)) / 2;
}

}  // namespace vex::ease
