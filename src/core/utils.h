#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/time.h"

namespace vex::utils {

/// Rounds half up, at a number of decimals that may be negative.
double round(double number, int decimals = 0);

Vec2 deg2vec(float degrees);

/// From -180 to 180.
float vec2deg(Vec2 vector);

/// The vector at length 1. A vector without length points along the x axis.
Vec2 vec2normalize(Vec2 vector);

/// The pieces between separators. A separator at either end gives no empty piece; two in a row do.
std::vector<std::string> split(std::string_view text, char separator);

/// 1234567 as "1,234,567".
std::string comma_value(std::int64_t number);

/// "00:59", and from an hour on "01:00:00".
std::string secondsToClock(Seconds time);

}  // namespace vex::utils
