#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/player.h"

namespace vex::autoplay {

inline constexpr int storyLevels = 54;

/// In place of a level's number.
inline constexpr int survival = 0;

enum class PlayerKind { idle, expert, human, chaos };

/// A level that has not ended after twenty minutes is `stuck`; a survival run is then `alive`.
enum class Result { won, lost, stuck, alive };

struct RunOptions {
    PlayerKind player = PlayerKind::expert;
    std::uint64_t seed = 1;
    Path screenshots;  ///< a folder, or empty for none
    Path resources;    ///< empty: the game's own
    /// Given to the fresh player record at the start of the level, as if saved up; none: what it holds.
    std::optional<Amount> juice;
    /// The human also buys, now and then, the power-up that it has tried least, so that a run uses them all.
    /// The balance is measured without it.
    bool triesEveryPowerup = false;
    /// Called as the play of a level begins, once the level has been entered: whatever fails before then
    /// failed at the start.
    std::function<void()> onPlay;
};

/// What a player who tries every power-up has to spend, so that prices within reach can be paid.
inline constexpr Amount savedUpJuice = 20000;

/// How one level went.
struct Report {
    int level = 0;
    std::uint64_t seed = 0;
    Result result = Result::stuck;
    int stars = 0;
    Amount score = 0;
    Seconds seconds{};
    std::map<std::string, int> spawned;                  ///< by spawner
    std::vector<std::pair<std::string, Seconds>> waves;  ///< as they were raised

    /// On one line.
    std::string toJson() const;
};

/// Plays the level that has just been entered, restarted or gone on to, until its result shows.
Report playToTheEnd(Cabinet& cabinet, Player& player, int level, const RunOptions& options);

/// One level in a game of its own, with all levels unlocked.
Report playLevel(int level, const RunOptions& options);

/// All story levels in order on one player record, with up to three tries each. True if the last is won.
bool playCampaign(const RunOptions& options, const std::function<void(const Report&)>& onReport);

}  // namespace vex::autoplay
