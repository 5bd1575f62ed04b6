#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace vex {

/// A point, a size or a direction. The screen's y axis points down, so angles run clockwise.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
    /// Positive when `other` lies clockwise of this direction.
    constexpr float cross(Vec2 other) const { return x * other.y - y * other.x; }
    constexpr float lengthSquared() const { return dot(*this); }
    float length() const { return std::sqrt(lengthSquared()); }
};

constexpr float toRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

constexpr float toDegrees(float radians) {
    return radians * 180 / std::numbers::pi_v<float>;
}

/// An axis-aligned box; its edges belong to it.
struct Rect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static constexpr Rect at(Vec2 topLeft, Vec2 size) {
        return {topLeft.x, topLeft.y, topLeft.x + size.x, topLeft.y + size.y};
    }
    static constexpr Rect centered(Vec2 size, Vec2 center = {}) { return at(center - size / 2, size); }

    constexpr bool operator==(const Rect&) const = default;
    constexpr float width() const { return right - left; }
    constexpr float height() const { return bottom - top; }
    constexpr Vec2 size() const { return {width(), height()}; }
    constexpr Vec2 center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    constexpr Rect grown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
    constexpr Rect united(const Rect& other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    /// The common part; without one, its width or height is negative.
    constexpr Rect intersected(const Rect& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
};

/// An affine map, given by where it takes the two axes and the origin.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    constexpr bool operator==(const Transform&) const = default;
    constexpr Vec2 apply(Vec2 point) const { return xAxis * point.x + yAxis * point.y + origin; }

    /// The smallest box around the mapped corners.
    constexpr Rect apply(const Rect& box) const {
        const auto corner = [this](float x, float y) { return Rect::at(apply(Vec2{x, y}), {}); };
        return corner(box.left, box.top)
            .united(corner(box.right, box.top))
            .united(corner(box.left, box.bottom))
            .united(corner(box.right, box.bottom));
    }

    /// The map that applies `inner` first.
    constexpr Transform operator*(const Transform& inner) const {
        return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
                apply(inner.origin)};
    }

    constexpr bool isInvertible() const { return xAxis.cross(yAxis) != 0; }

    /// The point that maps to `point`; the origin if the map has collapsed.
    constexpr Vec2 unapply(Vec2 point) const {
        if (!isInvertible()) return {};
        const Vec2 offset = point - origin;
        return Vec2{offset.cross(yAxis), xAxis.cross(offset)} / xAxis.cross(yAxis);
    }
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color faded(float opacity) const {
        return {r, g, b, static_cast<std::uint8_t>(a * std::clamp(opacity, 0.0f, 1.0f) + 0.5f)};
    }
};

inline constexpr Color white{255, 255, 255};
inline constexpr Color black{0, 0, 0};

enum class Align { left, center, right };

}  // namespace vex
