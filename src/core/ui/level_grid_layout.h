#pragma once

#include <cmath>
#include <numbers>

#include "engine/backend.h"

namespace vex {

/// Where the level chooser puts the buttons of a set: a grid of cells centred on the screen across, with its
/// first row above the middle of the chooser's panel. The catalogue holds a set's `Columns` to what keeps
/// every button on the screen and every button with its stars on the panel, clear of the menu's bar below it.
struct LevelGridLayout {
    static constexpr Vec2 cellSize{60, 63};
    static constexpr float firstRow = -67;  ///< from the middle of the panel
    static constexpr Vec2 buttonSize{50, 50};
    static constexpr float tilt = 3;  ///< degrees, one way or the other
    /// The stars under a button: their row's place in the cell, their size and the row's scale.
    static constexpr float starsRow = 29;
    static constexpr float starSize = 26;
    static constexpr float starsScale = 0.9f;
    /// How far the wide pop-up's fill reaches below the middle of the panel: four rows of 51-unit tiles.
    static constexpr float panelBottom = 102;

    /// How far a tilted cell reaches below its centre: the corners of its row of three stars, 16 units apart.
    static float cellReachDown() {
        const float angle = tilt * std::numbers::pi_v<float> / 180;
        const float halfHeight = starSize * starsScale / 2;
        const float halfWidth = 16 * starsScale + halfHeight;
        return (starsRow + halfHeight) * std::cos(angle) + halfWidth * std::sin(angle);
    }

    /// How far a tilted button reaches from its centre, across or down.
    static float buttonReach() {
        const float angle = tilt * std::numbers::pi_v<float> / 180;
        return buttonSize.x / 2 * (std::cos(angle) + std::sin(angle));
    }

    /// The most columns side by side that stay on the screen, and the most rows one under the other whose
    /// stars stay on the panel.
    static int mostColumns() {
        return static_cast<int>(std::floor(2 * (contentCenter.x - buttonReach()) / cellSize.x)) + 1;
    }
    static int mostRows() {
        return static_cast<int>(std::floor((panelBottom - firstRow - cellReachDown()) / cellSize.y)) + 1;
    }
};

}  // namespace vex
