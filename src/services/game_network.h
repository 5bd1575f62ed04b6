#pragma once

#include <map>
#include <set>

#include "core/game.h"

namespace vex {

/// The pop-up that shows the game network's boards and achievements.
struct DashboardParams {
    static constexpr std::string_view name = "scene_dashboard";
    PopupPlace place{.shaderAlpha = 0.8f};
};

/// The embedded game network: the player's best scores and unlocked achievements, kept in the documents
/// folder. A lower score and a repeated unlock change nothing. With `enableOf` off, every request is only
/// logged.
class GameNetwork {
public:
    struct Entry {
        Amount score = 0;
        std::string displayText;
    };

    struct Standing {
        std::map<std::string, Entry, std::less<>> best;  ///< by leaderboard id
        std::set<int> unlocked;

        /// Whatever is malformed counts as absent: the next end of a level reports it all again.
        static Standing fromJson(std::string_view text);
        std::string toJson() const;
    };

    explicit GameNetwork(Game& game);

    void setHighScore(std::string_view leaderboardId, Amount score, std::string displayText);
    void unlockAchievement(int id);

    /// Ends a run of requests: writes the file, if it is behind.
    void save();

    /// Opens the `DashboardParams` pop-up: what the main menu's game-network button does.
    void launchDashboard();

    const Standing& standing() const { return kept; }

private:
    bool takesRequests() const;

    Game& game;
    Standing kept;
    bool isFileBehind = false;
};

}  // namespace vex
