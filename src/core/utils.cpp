/*
 * Small helpers for rounding, angles, splitting text and showing numbers and times.
 */
#include "core/utils.h"

#include <fmt/core.h>

namespace vex::utils {

double round(double number, int decimals) {
    const double factor = std::pow(10.0, decimals);
    // With decimals at -2, 1234 becomes 12.34, then 12, then 1200. Halves go up for negatives too:
    // -2.5 gives -2.
    return std::floor(number * factor + 0.5) / factor;
}

Vec2 deg2vec(float degrees) {
    return {std::cos(toRadians(degrees)), std::sin(toRadians(degrees))};
}

float vec2deg(Vec2 vector) {
    return toDegrees(std::atan2(vector.y, vector.x));
}

Vec2 vec2normalize(Vec2 vector) {
    const float length = vector.length();
    return length > 0 ? vector / length : Vec2{1, 0};
}

std::vector<std::string> split(std::string_view text, char separator) {
    if (text.starts_with(separator)) text.remove_prefix(1);
    std::vector<std::string> pieces;
    while (!text.empty()) {
        pieces.emplace_back(text.substr(0, text.find(separator)));
        // The last piece has no separator after it, so the step is capped at what is left.
        text.remove_prefix(std::min(pieces.back().size() + 1, text.size()));
    }
    return pieces;
}

std::string comma_value(std::int64_t number) {
    std::string text = std::to_string(number);
    const int firstDigit = number < 0 ? 1 : 0;
    // Stopping at firstDigit keeps a comma from following the sign: -123 stays as it is.
    for (int at = static_cast<int>(text.size()) - 3; at > firstDigit; at -= 3) text.insert(at, 1, ',');
    return text;
}

std::string secondsToClock(Seconds time) {
    const auto seconds = static_cast<std::int64_t>(time.count());
    const std::string clock = fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
    // 3661 seconds give the clock "01:01" and so "01:01:01".
    return seconds < 3600 ? clock : fmt::format("{:02}:{}", seconds / 3600, clock);
}

}  // namespace vex::utils
