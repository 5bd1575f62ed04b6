/*
 * Checks the scoring of a level without running one: kills go to scoreKill() at chosen times, and
 * updateStats() then settles the play. Both functions change the game's variables and the player's
 * data that the fixture holds, so results carry over from one call to the next within a test. A
 * test that wants a fresh play assigns a new value to level first.
 */
#include "level/scoring.h"

#include <gtest/gtest.h>

namespace vex {
namespace {

struct Scoring : testing::Test {
    // Story plays settle into levels_data["2"]["3"], after the level set here. Set 1 is there to
    // show that the totals span the sets.
    Scoring() {
        vars.levelToLoad = std::make_shared<LevelRecord>(LevelRecord{.Id = "3", .setId = "2"});
        player.story.levelSets = {{"1", {}}, {"2", {}}};
    }

    // Moves the clock on, then adds the score to what scoreKill() returns, which is the combo
    // bonus alone.
    Amount kill(Millis after, Amount score = 10, KillKind kind = KillKind::other) {
        return score + scoreKill(vars, player, {"SmallBug", score, 1, kind}, now += after);
    }

    GameVars vars{{}, "en"};
    UserData player;
    LevelStats& level = vars.currentLevel;
    Millis now = 10s;
};

TEST_F(Scoring, QuickKillsEarnARisingBonusUntilTheComboBreaks) {
    // The bonus is 0, then 30, 50 and 70 percent for three kills each, then 100: 10 + 39 + 45 + 51
    // + 40 = 185.
    for (const Amount points : {10, 13, 13, 13, 15, 15, 15, 17, 17, 17, 20, 20})
        EXPECT_EQ(kill(499ms), points);
    EXPECT_EQ(level.score, 185);
    // A gap of 500 ms breaks the combo, where 499 ms did not. Its 12 kills make a combo of 11, as
    // the first one does not count.
    EXPECT_EQ(kill(500ms), 10);
    EXPECT_EQ(vars.bestKillCombo, 11);
    EXPECT_EQ(kill(0ms, 15), 20);  // 4.5 rounds up
    // One juice for each of the 14 kills so far, whatever their score.
    EXPECT_EQ(player.juice, 14);
}

TEST_F(Scoring, TheComboRunningAtTheEndCounts) {
    for (int i = 0; i < 4; ++i) kill(100ms);
    // No late kill breaks this combo, so its 3 must be in the best combo once the level is
    // settled.
    updateStats(vars, player, {.levelPassed = true});
    EXPECT_EQ(vars.bestKillCombo, 3);
}

TEST_F(Scoring, StarsFollowBitesAndScore) {
    // Without a bite, a pass gives 3 stars and doubles the score. With one, a score above the
    // average of 350 gives 2 stars and half as much again. A score above half the average gives 1
    // star and a tenth more: 176 becomes 193.6, rounded to 194, while 175 earns nothing.
    const struct {
        bool passed;
        int bites;
        Amount score;
        int stars;
        Amount total;
    } cases[] = {{true, 0, 400, 3, 800}, {true, 1, 400, 2, 600}, {true, 1, 350, 1, 385},
                 {true, 1, 176, 1, 194}, {true, 1, 175, 0, 175}, {false, 0, 400, 0, 400}};
    for (const auto& [passed, bites, score, stars, total] : cases) {
        SCOPED_TRACE(total);
        level = {.score = score, .averageScore = 350, .foodHitCounter = bites};
        updateStats(vars, player, {.levelPassed = passed});
        EXPECT_EQ(level.stars, stars);
        EXPECT_EQ(level.scoreTotal, total);
        EXPECT_EQ(level.perfectLevel, stars == 3);
    }
}

TEST_F(Scoring, AWorsePlayOrALossKeepsTheBestResult) {
    player.levels_data["1"]["1"] = {.highscore = 1000, .stars = 2, .passed = true};
    // Looking the level up makes an empty entry before the first play, and the checks below read
    // later results through this reference.
    const LevelResult& best = player.levels_data["2"]["3"];

    // A loss stores when the level was played, but neither its score nor a pass, however high the
    // score.
    level = {.score = 9000};
    updateStats(vars, player, {.levelPassed = false, .wallClock = 5});
    EXPECT_FALSE(best.passed);
    EXPECT_EQ(best.highscore, 0);
    EXPECT_EQ(best.lastPlayedTime, 5);

    level = {.score = 400};
    updateStats(vars, player, {.levelPassed = true});
    EXPECT_TRUE(level.reachedBestScore);

    for (const bool passed : {true, false}) {
        level = {.score = 100, .foodHitCounter = 1};
        updateStats(vars, player, {.levelPassed = passed});
        EXPECT_FALSE(level.reachedBestScore);
    }
    EXPECT_TRUE(best.passed);
    EXPECT_EQ(best.stars, 3);
    // The level's 800 and the 1000 put in by hand for set 1 make 1800, and both levels count as
    // passed.
    EXPECT_EQ(player.story.levelSets["2"].score, 800);
    EXPECT_EQ(player.story.levelSets["1"].stars, 2);
    EXPECT_EQ(player.story.score, 1800);
    EXPECT_EQ(vars.currentGame.levelsPassed, 2);
}

TEST_F(Scoring, EvenALossPaysTheJuiceBonusAndAddsToTheStatistics) {
    vars.currentGame.levelsPassed = 3;
    // Gaps of a second keep combos out. The 3 kills here and the 57 below bring 60 juice, which
    // the bonus of 9 raises to 69.
    for (const KillKind kind : {KillKind::electric, KillKind::frozen, KillKind::frozen}) kill(1s, 10, kind);
    for (int i = 0; i < 57; ++i) kill(1s, 0, KillKind::spray);
    level.powerups["PowerMine"] = 2;
    updateStats(vars, player, {.levelPassed = false});

    EXPECT_EQ(level.juiceBonus, 9);
    EXPECT_EQ(player.juice, 69);
    EXPECT_EQ(vars.currentGame.juice, 69);
    EXPECT_EQ(player.stats.enemiesKilledElectric, 1);
    EXPECT_EQ(player.stats.enemiesKilledFrozen, 2);
    EXPECT_EQ(player.stats.enemiesKilledSpray, 57);
    EXPECT_EQ(player.stats.casualties["SmallBug"], 60);
    EXPECT_EQ(player.stats.powerups["PowerMine"], 2);
}

TEST_F(Scoring, SurvivalAddsTenPointsForEachWholeSecond) {
    vars.gameMode = GameMode::survival;
    level = {.score = 50};
    // 95 whole seconds give 950, and with the 50 already scored the record becomes 1000.
    updateStats(vars, player, {.playTime = 95.6s});
    EXPECT_EQ(level.scoreTimeBonus, 950);
    EXPECT_TRUE(level.reachedBestScore);

    level = {};
    // 200 points leave that record standing. No story result appears, although a level to load is
    // set.
    updateStats(vars, player, {.playTime = 20s});
    EXPECT_FALSE(level.reachedBestScore);
    EXPECT_EQ(player.survival.score, 1000);
    EXPECT_TRUE(player.levels_data.empty());
}

}  // namespace
}  // namespace vex
