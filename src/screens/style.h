#pragma once

#include <string>

#include "engine/base/geometry.h"

// What the menus' screens have in common in their look.

namespace vex {

/// Of a text button's label while it is pressed.
inline constexpr Color pressedTextColor{249, 245, 146};

inline constexpr const char* blankImage = "images_iphone/blank.png";

inline std::string uiImage(std::string_view file) {
    return "images_iphone/ui/" + std::string(file);
}

inline std::string starImage(bool isLit) {
    return uiImage(isLit ? "star.png" : "star_off.png");
}

}  // namespace vex
