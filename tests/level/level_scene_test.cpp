#include "actors/bucket.h"
#include "level/level_fixture.h"
#include "support/shopper.h"

namespace vex {
namespace {

using testing::ElementsAre;

// A single bug that comes at once, so the level can be won as soon as it is killed.
const std::string oneBug = event("LevelStarted", activate("SmallBug", pace(1, 0)));
// With a limit of 0 and a bug every tenth of a second, the food is lost if nobody kills them.
const std::string swarm = event("LevelStarted", activate("SmallBug", pace(0, 0.1)));

struct Level : LevelTest {
    // Gives up after 7200 frames, so a level that never ends fails instead of hanging. The ASSERT
    // leaves just this helper, and the calling test goes on.
    void runUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 60 * 120 && !condition(); ++frame) bare.step();
        ASSERT_TRUE(condition());
    }
    void runToTheEnd() {
        runUntil([this] { return level->outcome() != Outcome::none; });
    }
    // Suits scripts whose last bug is on the field within 100 ms: killBugs() does not reach those
    // still to come.
    void win() {
        bare.run(100ms);
        killBugs();
        runToTheEnd();
    }
    // Valid only when the loading screen is to lead to the main menu, as `loading.scene` must hold
    // MainMenuParams.
    MenuAction menuAction() {
        bare.run(200ms);
        EXPECT_EQ(screens.screenName(), LoadingParams::name);
        return std::get<MainMenuParams>(loading.scene).action;
    }
};

TEST_F(Level, StartsOnceAfterTheChangeOfScreenWhateverHappensMeanwhile) {
    writeScript(*game.vars.levelToLoad, swarm);
    beginEntering();
    // The level is built but the change of screen is still going on, so neither a suspension nor
    // the menu button may start it or leave it.
    game.engine.suspend();
    game.engine.wake();
    level->menuFunction();
    EXPECT_TRUE(events.empty());

    bare.run(500ms);
    // A second call must not raise LevelStarted again.
    level->onLoaded();
    EXPECT_EQ(count(events, "LevelStarted"), 1);
    EXPECT_FALSE(spawns.empty());
    EXPECT_EQ(bare.backend.audio().playing(musicChannel), "game_music_march.ogg");

    game.engine.suspend();
    EXPECT_TRUE(field().isPaused());
}

TEST_F(Level, NeverRunsWhileThePlayerIsAway) {
    const auto expectPanelAfterLeaving = [this](const char* when) {
        // Compared exactly below: not even one frame of play may pass during the two seconds away.
        const Seconds played = field().playTime();
        game.engine.suspend();
        bare.run(2s);
        EXPECT_TRUE(level->panel()->isOpen()) << when;
        EXPECT_EQ(field().playTime(), played) << when;
    };
    writeScript(*game.vars.levelToLoad, swarm);
    beginEntering();
    expectPanelAfterLeaving("during the change of screen");

    bare.tap(Shopper::resumeButton);
    // Short enough that the panel is still on its way out when the game is suspended again.
    bare.run(100ms);
    expectPanelAfterLeaving("as the panel slides out");

    bare.tap(Shopper::resumeButton);
    bare.run(1s);
    EXPECT_FALSE(field().isPaused());
}

TEST_F(Level, IsWonOneSecondOfPlayAfterTheLastBugAndSavedBeforeThePopUp) {
    enter(oneBug);
    bare.run(100ms);
    killBugs();
    // 900 ms of play fall short of the second. The two seconds of pause must not count, and the
    // 200 ms after resuming bring it to 1.1 s.
    bare.run(900ms);
    level->pause();
    bare.run(2s);
    EXPECT_EQ(level->outcome(), Outcome::none);
    level->resume();
    bare.run(200ms);

    EXPECT_EQ(screens.popUpName(), LevelCompleteParams::name);
    const LevelResult saved = savedRecord().value().levels_data["1"]["1"];
    EXPECT_TRUE(saved.passed);
    EXPECT_EQ(saved.stars, 3);
    EXPECT_EQ(saved.highscore, 200);
    EXPECT_THAT(analytics, ElementsAre("Start Level 1 - 1", "Win Level 1"));
}

TEST_F(Level, IsLostWithTheFoodAndNothingChangesTheResultAfterwards) {
    enter(swarm);
    runToTheEnd();
    const Amount score = stats.score;
    // The result stands already, so a late kill, a late end of the bugs and a resume must leave
    // score, outcome and pause as they are.
    field().apply<Enemy>([this](Enemy& bug) { field().invokeEvent("_enemyKilled", &bug); });
    field().invokeEvent("_allEnemiesDead");
    level->resume();
    // The pop-up is due between 250 and 350 ms after the end.
    bare.run(250ms);
    EXPECT_FALSE(screens.currentPopUp());
    bare.run(100ms);

    EXPECT_EQ(screens.popUpName(), GameOverParams::name);
    EXPECT_EQ(level->outcome(), Outcome::lost);
    EXPECT_TRUE(field().isPaused());
    EXPECT_EQ(stats.score, score);
    EXPECT_FALSE(savedRecord().value().levels_data["1"]["1"].passed);

    closePopUp(window.menuFunction);
    EXPECT_EQ(menuAction(), MenuAction::openLevelSelect);
    EXPECT_FALSE(game.engine.audio.isPlaying(musicChannel));
}

TEST_F(Level, SurvivalEndsWithItsOwnPopUpAndLeavesToThePlainMenu) {
    chooseSurvival();
    enter();
    runToTheEnd();
    bare.run(400ms);
    EXPECT_EQ(screens.popUpName(), SurvivalGameOverParams::name);
    EXPECT_EQ(savedRecord().value().survival.score, stats.playTime * 10);
    closePopUp(window.menuFunction);
    EXPECT_EQ(menuAction(), MenuAction::none);
}

TEST_F(Level, ARestartCancelsAResultThatIsOnItsWay) {
    enter(swarm);
    runToTheEnd();
    // Written before the restart, which reads the script anew.
    writeScript(*game.vars.levelToLoad, oneBug);
    level->restartLevelFunction();
    bare.run(100ms);
    killBugs();
    // The win is still 100 ms away when the level restarts. It would fall due within the next 900
    // ms if the restart had not cancelled it.
    bare.run(900ms);
    level->restartLevelFunction();
    bare.run(900ms);
    EXPECT_FALSE(screens.currentPopUp());
    EXPECT_EQ(level->outcome(), Outcome::none);
    // One start from enter() and one from each of the two restarts.
    EXPECT_EQ(count(events, "LevelStarted"), 3);
}

TEST_F(Level, TheNextLevelKeepsTheBattlefieldAndARestartDoesNot) {
    writeScript(*game.vars.levelToLoad->next, event("LevelStarted", activate("SmallBug", pace(1, 1))));
    enter(event("LevelStarted", activate("SmallBug", pace(1, 0) + tag("startDelay", "0.1"))));
    runToTheEnd();
    // Nobody kills this bug, so it reaches the food and takes 100 of its 1500.
    const auto bitten = field().food->health();
    EXPECT_EQ(bitten, 1400);
    EXPECT_EQ(stats.stars, 0);
    field().slowdownSpawners(true);

    // Leaves only the next level's bug in the list, so that spawns[0] is that one.
    spawns.clear();
    closePopUp(window.nextLevelFunction);
    // Called twice on purpose: the second call must not skip to level 3 or count another level as
    // passed.
    window.nextLevelFunction();
    EXPECT_EQ(stats.id, 2);
    EXPECT_EQ(stats.foodHitCounter, 0);
    EXPECT_EQ(game.vars.currentGame.levelsPassed, 1);
    EXPECT_EQ(field().food->health(), bitten);
    bare.run(2100ms);
    ASSERT_EQ(spawns.size(), 1u);
    // The delay of 1 s is doubled by the slowdown that was set in the level before.
    EXPECT_NEAR(spawns[0].seconds, 2, 0.1);  // slowed still, and without the last level's start delay

    win();
    closePopUp(window.restartLevelFunction);
    EXPECT_EQ(stats.id, 2);
    EXPECT_EQ(game.vars.currentGame.levelsPassed, 0);
    EXPECT_EQ(field().food->health(), 1500);
    EXPECT_EQ(field().spawnerSpeedCoef, 1);
}

TEST_F(Level, TheEndOfASetLeadsToTheChooser) {
    // The last of the first 18, so the next level would belong to another set.
    chooseLevel(18);
    enter(oneBug);
    win();
    closePopUp(window.nextLevelFunction);
    EXPECT_EQ(menuAction(), MenuAction::openSetSelect);
}

TEST_F(Level, TheEndOfTheStoryLeadsToTheCertificate) {
    chooseLevel(54);
    enter(oneBug);
    win();
    EXPECT_FALSE(savedRecord().value().story.vcode.empty());
    EXPECT_EQ(savedRecord().value().story.vcode_score, 200);
    closePopUp(window.nextLevelFunction);
    EXPECT_EQ(screens.popUpName(), CertificateParams::name);
    closePopUp();
    EXPECT_EQ(menuAction(), MenuAction::openLevelSelect);
}

TEST_F(Level, ClosingTheWindowSavesTheJuiceEarnedSoFar) {
    enter(event("LevelStarted", activate("SmallBug", pace(3, 0))));
    bare.run(200ms);
    killBugs();
    bare.run(100ms);
    // No result has been reached here, so the three juice of the three kills must be saved by the
    // exit itself.
    game.engine.exiting.emit();
    EXPECT_EQ(savedRecord().value().juice, 3);
}

TEST_F(Level, TheBucketStaysUntilTheLastColoradoBugHasGone) {
    enter(event("LevelStarted", activate("ColoradoBug", pace(1, 1))));
    const auto isShown = [this] {
        return field().countFiltered<Bucket>([](Bucket& bucket) { return bucket.displayObject.isVisible; }) >
               0;
    };
    // The bug comes after one second, so the bucket is already there before it.
    bare.run(900ms);
    EXPECT_TRUE(isShown());
    bare.run(900ms);
    EXPECT_TRUE(isShown());
    runWithoutBugs(500ms);
    EXPECT_FALSE(isShown());
}

TEST_F(Level, KillsAreCountedByWhatCausedThem) {
    enter(event("LevelStarted", activate("SmallBug", pace(4, 0))));
    bare.run(1s);
    std::vector<Enemy*> bugs;
    field().apply<Enemy>([&](Enemy& bug) { bugs.push_back(&bug); });
    ASSERT_EQ(bugs.size(), 4u);
    // The fourth bug gets no cause of its own: it counts in the total and in none of the three
    // special counts.
    for (Enemy* bug : bugs) bug->addDamageSpeed(1);
    bugs[0]->deathType = DeathType::electric;
    bugs[1]->deathType = DeathType::frozen;
    bugs[2]->burn();
    killBugs();
    bare.run(100ms);
    EXPECT_EQ(stats.enemiesKilled, 4);
    EXPECT_EQ(stats.enemiesKilledElectric, 1);
    EXPECT_EQ(stats.enemiesKilledFrozen, 1);
    EXPECT_EQ(stats.enemiesKilledSpray, 1);
}

TEST_F(Level, WallsKeepAThrownBugOnTheScreen) {
    enter(quietScript());
    const FixtureDef shape{
        .radius = 19, .density = 1, .category = category::thrownBug, .mask = category::wall};
    // From the centre to an edge it is 240 sideways and 160 up or down. The 400 units that this
    // speed covers in 400 ms would leave the screen without walls, and the lower bound of 100
    // shows that the body did move.
    for (const Vec2 direction : {Vec2{1, 0}, Vec2{0, 1}, Vec2{-1, 0}, Vec2{0, -1}}) {
        auto& thrown = level->addAt<Group>(contentCenter);
        thrown.addBody({.isBullet = true, .fixtures = {shape}}).setVelocity(direction * 1000);
        bare.run(400ms);
        EXPECT_TRUE(contentArea.contains(thrown.position));
        EXPECT_GT((thrown.position - contentCenter).length(), 100);
    }
}

TEST(GodMode, KillsTheBugsWithoutATouch) {
    // The settings go in through the constructor, which the LevelTest fixture calls with its
    // defaults, so this test makes a bench of its own.
    LevelBench bench({.GOD_MODE = true});
    bench.enter(oneBug);
    bench.bare.run(600ms);
    EXPECT_EQ(bench.stats.enemiesKilled, 1);
}

}  // namespace
}  // namespace vex
