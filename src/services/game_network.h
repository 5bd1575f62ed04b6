#pragma once

#include "core/game.h"

namespace vex {

/// The pop-up that shows the game network's boards and achievements.
struct DashboardParams {
    static constexpr std::string_view name = "scene_dashboard";
    PopupPlace place{.shaderAlpha = 0.8f};
};

/// The embedded game network: the player's best scores and unlocked achievements.
class GameNetwork {
public:
    /// Opens the `DashboardParams` pop-up: what the main menu's game-network button does.
    void launchDashboard();
};

}  // namespace vex
