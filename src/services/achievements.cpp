/*
 * Holds the tables of leaderboards and achievements, with the functions that measure a player's
 * standing for them. An achievement row joins a measure, which reads the Game without changing it,
 * to a target amount; yes-or-no measures give 0 or 1 against a target of 1. The accessors return
 * spans over constant tables that last as long as the program.
 */
#include "services/achievements.h"

#include <algorithm>
#include <ctime>
#include <ranges>

namespace vex {
namespace {

constexpr int mostStars = 3;
// Both hours are inclusive, so the night runs from 02:00 to 05:59 local time.
constexpr int firstNightHour = 2;
constexpr int lastNightHour = 5;

// The length of this list is also the target of "power_all": a class added here raises that target
// by one.
constexpr std::array powerUpClasses{"PowerHit",
                                    "PowerCatana",
                                    "PowerSpray",
                                    "PowerStandardShield",
                                    "PowerElectricShield",
                                    "PowerTreeFrog",
                                    "PowerFireFrog",
                                    "PowerDartFrog",
                                    "PowerSlowDown",
                                    "PowerFreeze",
                                    "PowerNapalm",
                                    "PowerFoodRestore",
                                    "PowerUnmask",
                                    "PowerMine"};

// A class that has no entry in the tally counts as 0, and the lookup adds none.
Amount countOf(const Tally& tally, const std::string& className) {
    const auto entry = tally.find(className);
    return entry == tally.end() ? 0 : entry->second;
}

// The set number is a template argument, so each set gets a plain function that fits the table.
// Set 1 is looked up under the key "1", and a set without totals scores 0.
template <int set>
Amount setScore(const UserData& player) {
    const auto totals = player.story.levelSets.find(std::to_string(set));
    return totals == player.story.levelSets.end() ? 0 : totals->second.score;
}

// With `stars` at 0 it is enough that the levels are passed. Passed levels with 3, 3 and 2 stars
// satisfy 0 but not mostStars. An empty map gives true, as all_of does for an empty range.
bool isPassed(const std::map<std::string, LevelResult>& levels, int stars) {
    return std::ranges::all_of(levels | std::views::values, [&](const LevelResult& level) {
        return level.passed && level.stars >= stars;
    });
}

// A set with no entry gives 0, without reaching isPassed. The bool result becomes an Amount of 0
// or 1.
template <int set, int stars>
Amount setPassed(const Game& game) {
    const auto levels = game.user_data.levels_data.find(std::to_string(set));
    return levels != game.user_data.levels_data.end() && isPassed(levels->second, stars);
}

Amount allStars(const Game& game) {
    const auto& sets = game.user_data.levels_data;
    // all_of is true for no sets at all, so without the check for emptiness a player with no
    // results would have this achievement. The sets are those found in the data, not a fixed list.
    return !sets.empty() &&
           std::ranges::all_of(sets, [](const auto& set) { return isPassed(set.second, mostStars); });
}

// The counter is chosen by a pointer to member at compile time, so one template yields a separate
// measure for each field of Stats.
template <Amount UserData::Stats::*count>
Amount lifetime(const Game& game) {
    return game.user_data.stats.*count;
}

Amount casualties(const Game& game, const std::string& className) {
    return countOf(game.user_data.stats.casualties, className);
}

// Both kinds of shield go towards one target: 25 electric and 15 standard make the 40 that
// "power_shield" asks for.
Amount shieldsUsed(const Game& game) {
    const Tally& uses = game.user_data.stats.powerups;
    return countOf(uses, "PowerElectricShield") + countOf(uses, "PowerStandardShield");
}

// Counts kinds and not uses, so a power-up used five times adds 1. It reads the current game and
// not the lifetime statistics.
Amount powerUpKindsUsed(const Game& game) {
    return std::ranges::count_if(
        powerUpClasses, [&](const char* name) { return game.vars.currentGame.powerups.contains(name); });
}

// A level holds a single time, so it adds 1 at most, and a level without one is skipped.
Amount nightFinishes(const Game& game) {
    Amount count = 0;
    for (const auto& levels : game.user_data.levels_data | std::views::values) {
        for (const LevelResult& level : levels | std::views::values) {
            if (!level.lastPlayedTime) continue;
            const std::time_t time = *level.lastPlayedTime;
            std::tm local{};
            // localtime_r fills the local buffer and returns null on failure, in which case the
            // hour is not read and nothing is added. A time of 05:59 adds 1, and 06:00 adds 0.
            count += localtime_r(&time, &local) && local.tm_hour >= firstNightHour &&
                     local.tm_hour <= lastNightHour;
        }
    }
    return count;
}

using Stats = UserData::Stats;
constexpr auto kills = lifetime<&Stats::enemiesKilled>;
// These lambdas capture nothing, which lets them be constants and stand in the constexpr table
// below.
constexpr auto juiceHeld = [](const Game& game) { return game.user_data.juice; };
constexpr auto juiceSpent = [](const Game& game) { return game.user_data.juiceSpent; };
constexpr auto combo = [](const Game& game) -> Amount { return game.vars.bestKillCombo; };
// Whole minutes only: a playTime of 299 gives 4, so a target of 5 is first met at 300.
constexpr auto minutesPlayed = [](const Game& game) -> Amount { return game.vars.currentGame.playTime / 60; };
constexpr auto colorados = [](const Game& game) { return casualties(game, "ColoradoBug"); };
constexpr auto flies = [](const Game& game) {
    return casualties(game, "BigFly") + casualties(game, "SmallFly");
};
constexpr auto ninjas = [](const Game& game) { return casualties(game, "NinjaBug"); };
// For a row that cannot be met by measuring: 0 stays below its target.
constexpr auto never = [](const Game&) -> Amount { return 0; };

// The scores are functions of UserData alone, so they can be read without a Game.
constexpr Leaderboard allLeaderboards[] = {
    {"1007397", "story", [](const UserData& player) { return player.story.score; }},
    {"1007417", "set_1", setScore<1>},
    {"1007427", "set_2", setScore<2>},
    {"1007437", "set_3", setScore<3>},
    {"1007447", "survival", [](const UserData& player) { return player.survival.score; }},
};

// Rows of a family such as kill_1 to kill_4 share a measure and a text key and differ in their
// target: 1500 kills meet 200 and 1000 but not 5000. The set, all-stars and survival rows also
// name a GameMode; the others leave that field at its default. A further level set would need rows
// of its own here and among the leaderboards.
constexpr Achievement allAchievements[] = {
    {"kill_1", 1401182, "goal_kill", kills, 200},
    {"kill_2", 1401212, "goal_kill", kills, 1000},
    {"kill_3", 1401222, "goal_kill", kills, 5000},
    {"kill_4", 1401232, "goal_kill", kills, 10000},
    {"juice_1", 1401242, "goal_juice", juiceHeld, 1000},
    {"juice_2", 1401252, "goal_juice", juiceHeld, 5000},
    {"juice_3", 1401262, "goal_juice", juiceHeld, 10000},
    {"juice_spend_1", 1401272, "goal_juice_spend", juiceSpent, 1000},
    {"juice_spend_2", 1401282, "goal_juice_spend", juiceSpent, 5000},
    {"juice_spend_3", 1401292, "goal_juice_spend", juiceSpent, 10000},
    {"levelset_1", 1401472, "goal_levelset_1", setPassed<1, 0>, 1, GameMode::story},
    {"levelset_2", 1401482, "goal_levelset_2", setPassed<2, 0>, 1, GameMode::story},
    {"levelset_3", 1401492, "goal_levelset_3", setPassed<3, 0>, 1, GameMode::story},
    {"levelset_1_allstars", 1401502, "goal_levelset_1_allstars", setPassed<1, mostStars>, 1, GameMode::story},
    {"levelset_2_allstars", 1401512, "goal_levelset_2_allstars", setPassed<2, mostStars>, 1, GameMode::story},
    {"levelset_3_allstars", 1401522, "goal_levelset_3_allstars", setPassed<3, mostStars>, 1, GameMode::story},
    {"all_stars", 1401452, "goal_all_stars", allStars, 1, GameMode::story},
    {"kill_colorado", 1401302, "goal_kill_colorado", colorados, 700},
    {"kill_fly", 1401312, "goal_kill_fly", flies, 700},
    {"kill_ninja", 1401462, "goal_kill_ninja", ninjas, 500},
    {"kill_combo_1", 1401322, "goal_kill_combo", combo, 10},
    {"kill_combo_2", 1401332, "goal_kill_combo", combo, 30},
    {"kill_combo_3", 1401342, "goal_kill_combo", combo, 50},
    {"kill_frozen", 1401352, "goal_kill_frozen", lifetime<&Stats::enemiesKilledFrozen>, 100},
    {"kill_spray", 1401362, "goal_kill_spray", lifetime<&Stats::enemiesKilledSpray>, 350},
    {"kill_electric", 1401372, "goal_kill_electric", lifetime<&Stats::enemiesKilledElectric>, 100},
    {"power_shield", 1401382, "goal_power_shield", shieldsUsed, 40},
    {"power_all", 1401392, "goal_power_all", powerUpKindsUsed, powerUpClasses.size()},
    {"survive_1", 1401402, "goal_survive", minutesPlayed, 5, GameMode::survival},
    {"survive_2", 1401412, "goal_survive", minutesPlayed, 10, GameMode::survival},
    {"survive_3", 1401422, "goal_survive", minutesPlayed, 15, GameMode::survival},
    {"night_fight", 1401432, "goal_night_fight", nightFinishes, 3},
    {"social", socialAchievementId, "goal_social", never},
};

}  // namespace

std::span<const Leaderboard> leaderboards() {
    return allLeaderboards;
}

std::span<const Achievement> achievements() {
    return allAchievements;
}

}  // namespace vex
