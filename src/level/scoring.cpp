/*
 * Keeps the accounts of a level in two stages. `scoreKill` books each kill into `currentLevel` as
 * it happens; `updateStats` closes the level, deriving stars and bonuses and passing the sums on
 * to the run, the records and the lifetime statistics. The second stage adds to those totals, so
 * it must run once per level, after the last kill.
 */
#include "level/scoring.h"

#include <utility>

#include "core/utils.h"

namespace vex {
namespace {

constexpr Amount pointsPerSecondSurvived = 10;

// Rounds to a whole amount: 24 at a factor of 0.1 gives 2.4, booked as 2.
Amount shareOf(Amount amount, double factor) {
    return static_cast<Amount>(utils::round(amount * factor));
}

void endCombo(GameVars& vars) {
    // The count goes back to 0 whether or not it was a best. With a best of 5 and a count of 7,
    // the best becomes 7; a second call changes nothing.
    vars.bestKillCombo = std::max(vars.bestKillCombo, std::exchange(vars.lastKill.count, 0));
}

int starsFor(const LevelStats& level) {
    // Untouched food earns three stars whatever the score. Otherwise, with an average of 1000,
    // 1001 gives two stars, 501 to 1000 one, and 500 or less none.
    if (level.foodHitCounter == 0) return 3;
    if (level.score > level.averageScore) return 2;
    return 2 * level.score > level.averageScore ? 1 : 0;
}

void sumUpStory(UserData& player) {
    // Summed anew from the stored results, so a level played again with a better score is not
    // counted twice. Only sets listed in `levelSets` count.
    player.story.score = 0;
    for (auto& [setId, totals] : player.story.levelSets) {
        totals = {};
        for (const auto& [id, result] : player.levels_data[setId]) {
            totals.score += result.highscore;
            totals.stars += result.stars;
        }
        player.story.score += totals.score;
    }
}

void recordStoryLevel(LevelStats& level, const LevelRecord& record, UserData& player, const LevelEnd& end) {
    level.scoreStarBonus = shareOf(level.score, GameVars::starBonus(level.stars));
    level.scoreTotal = level.score + level.scoreStarBonus;

    // Indexing creates the entry at the first attempt, so a failed one leaves its time too. A
    // later failure takes away neither the pass nor the stars.
    LevelResult& best = player.levels_data[record.setId][record.Id];
    best.passed |= end.levelPassed;
    best.stars = std::max(best.stars, level.stars);
    best.lastPlayedTime = end.wallClock;
    // Compared before the high score is raised. An equal score is no new best.
    level.reachedBestScore = end.levelPassed && level.scoreTotal > best.highscore;
    if (level.reachedBestScore) best.highscore = level.scoreTotal;
    sumUpStory(player);
}

void recordSurvivalRun(LevelStats& level, UserData& player) {
    // 90 seconds survived add 900 points.
    level.scoreTimeBonus = level.playTime * pointsPerSecondSurvived;
    level.scoreTotal = level.score + level.scoreTimeBonus;
    level.reachedBestScore = level.scoreTotal > player.survival.score;
    if (level.reachedBestScore) player.survival.score = level.scoreTotal;
}

void addTally(Tally& total, const Tally& part) {
    for (const auto& [className, count] : part) total[className] += count;
}

void addToGame(GameStats& run, const LevelStats& level, const LevelEnd& end) {
    run.score += level.scoreTotal;
    run.juice += level.juice + level.juiceBonus;
    run.enemiesKilled += level.enemiesKilled;
    run.playTime += level.playTime;
    if (end.levelPassed) ++run.levelsPassed;
    if (level.perfectLevel) ++run.perfectWaves;
    // Overwritten, not accumulated: the level that ended last decides.
    run.perfectGame = end.foodIsWhole;
    addTally(run.casualties, level.casualties);
    addTally(run.powerups, level.powerups);
}

void addToLifetime(UserData::Stats& stats, const LevelStats& level) {
    stats.enemiesKilled += level.enemiesKilled;
    stats.enemiesKilledElectric += level.enemiesKilledElectric;
    stats.enemiesKilledFrozen += level.enemiesKilledFrozen;
    stats.enemiesKilledSpray += level.enemiesKilledSpray;
    addTally(stats.casualties, level.casualties);
    addTally(stats.powerups, level.powerups);
}

}  // namespace

Amount scoreKill(GameVars& vars, UserData& player, const Kill& kill, Millis now) {
    LevelStats& level = vars.currentLevel;
    const Millis sinceLastKill = now - std::exchange(vars.lastKill.time, now);
    Amount bonus = 0;
    // The first kill of a level earns no bonus, however soon it follows the last level's. Of three
    // quick kills, the second uses `comboMultiplier(1)` and the third `comboMultiplier(2)`.
    if (level.enemiesKilled > 0 && sinceLastKill < GameVars::comboInterval) {
        bonus = shareOf(kill.score, GameVars::comboMultiplier(++vars.lastKill.count));
    } else {
        endCombo(vars);
    }

    level.score += kill.score + bonus;
    level.juice += kill.juice;
    player.juice += kill.juice;
    ++level.enemiesKilled;
    ++level.casualties[kill.className];
    if (kill.kind == KillKind::electric) ++level.enemiesKilledElectric;
    if (kill.kind == KillKind::frozen) ++level.enemiesKilledFrozen;
    if (kill.kind == KillKind::spray) ++level.enemiesKilledSpray;
    return bonus;
}

void updateStats(GameVars& vars, UserData& player, const LevelEnd& end) {
    // A combo still running at the end would otherwise be missing from the best.
    endCombo(vars);

    LevelStats& level = vars.currentLevel;
    level.stars = end.levelPassed ? starsFor(level) : 0;
    level.perfectLevel = level.stars == 3;
    level.playTime = static_cast<int>(end.playTime.count());
    if (vars.gameMode == GameMode::story) {
        recordStoryLevel(level, *vars.levelToLoad, player, end);
    } else {
        recordSurvivalRun(level, player);
    }

    // Must precede `addToGame`, which raises `levelsPassed`: the bonus depends on the levels
    // passed before this one.
    level.juiceBonus = shareOf(level.juice, GameVars::juiceBonus(vars.currentGame.levelsPassed));
    // Only the bonus is added, as `scoreKill` has already paid out the juice of the kills.
    player.juice += level.juiceBonus;
    addToGame(vars.currentGame, level, end);
    addToLifetime(player.stats, level);
}

}  // namespace vex
