#pragma once

#include <span>

#include "core/game.h"

namespace vex {

struct Leaderboard {
    std::string_view id;
    std::string_view key;  ///< its title is "leaderboard_<key>" in the string tables
    Amount (*score)(const UserData&);
};

/// In the order in which they are submitted and shown.
std::span<const Leaderboard> leaderboards();

/// Earned when a measure of the player's progress has reached a threshold.
struct Achievement {
    std::string_view key;  ///< its title is "achievement_<key>" in the string tables
    int id;
    std::string_view goal;  ///< the key of what it takes, with the threshold in its placeholder
    Amount (*measure)(const Game&);
    Amount threshold = 1;
    std::optional<GameMode> onlyAfter;  ///< it is judged only after a level of this mode
};

std::span<const Achievement> achievements();

/// The one that is not measured: a posted score unlocks it.
inline constexpr int socialAchievementId = 1401442;

}  // namespace vex
