#pragma once

#include <cmath>
#include <numbers>

#include "engine/backend.h"

namespace vex {

/// Where the level chooser puts the buttons of a set: a grid of cells centred on the screen across, with its
/// first row above the middle. The catalogue holds a set's `Columns` to what keeps every button on the
/// screen.
struct LevelGridLayout {
    static constexpr Vec2 cellSize{60, 63};
    static constexpr float firstRow = -67;  ///< from the middle of the screen
    static constexpr Vec2 buttonSize{50, 50};
    static constexpr float tilt = 3;  ///< degrees, one way or the other

    /// How far a tilted button reaches from its centre, across or down.
    static float buttonReach() {
        const float angle = tilt * std::numbers::pi_v<float> / 180;
        return buttonSize.x / 2 * (std::cos(angle) + std::sin(angle));
    }

    /// The most columns side by side, and the most rows one under the other, that stay on the screen.
    static int mostColumns() {
        return static_cast<int>(std::floor(2 * (contentCenter.x - buttonReach()) / cellSize.x)) + 1;
    }
    static int mostRows() {
        return static_cast<int>(std::floor((contentCenter.y - firstRow - buttonReach()) / cellSize.y)) + 1;
    }
};

}  // namespace vex
