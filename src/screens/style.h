#pragma once

#include <string>

#include "engine/display/shapes.h"

// What the menus' screens have in common in their look.

namespace vex {

/// Of a text button's label while it is pressed.
inline constexpr Color pressedTextColor{249, 245, 146};

/// Of the writing on a paper-coloured pop-up.
inline constexpr Color inkColor{95, 50, 1};

inline constexpr const char* blankImage = "images_iphone/blank.png";

inline std::string uiImage(std::string_view file) {
    return "images_iphone/ui/" + std::string(file);
}

inline std::string starImage(bool isLit) {
    return uiImage(isLit ? "star.png" : "star_off.png");
}

inline Image& addSplash(Group& parent, Vec2 where) {
    return parent.addAt<Image>(where, "images_iphone/effects/splash_green1.png", Vec2{64, 64});
}

}  // namespace vex
