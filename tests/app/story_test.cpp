/*
 * Plays levels from start to finish in a headless cabinet with a scripted player, then holds the
 * report and the cabinet's state to what the story promises. Story levels are numbered from 1 and
 * run as one parameterized test, with the expected bug counts in a table beside it. The other
 * tests follow progress through a relaunch, the step from one set of levels to the next,
 * repeatability by seed, and survival.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "autoplay/runs.h"
#include "level/scene_level.h"

namespace vex::autoplay {
namespace {

// What the limits of each level's script add up to.
constexpr int bugsInLevel[storyLevels] = {
    35,  55,  40,  53,  72,  73,  80,  90,  87,  109, 108, 221, 255, 261, 253, 210, 205, 400,
    200, 187, 147, 146, 200, 206, 200, 206, 251, 236, 197, 294, 348, 348, 475, 365, 275, 405,
    228, 325, 200, 260, 305, 315, 270, 224, 292, 282, 215, 235, 322, 348, 170, 132, 331, 381};

int bugsBrought(const Report& report) {
    return std::accumulate(report.spawned.begin(), report.spawned.end(), 0,
                           [](int sum, const auto& spawner) { return sum + spawner.second; });
}

class StoryLevel : public testing::TestWithParam<int> {};

TEST_P(StoryLevel, BringsAllItsBugsAndCanBeWonWithNothingLoadedInMidWave) {
    const int level = GetParam();
    Cabinet cabinet({.devAllLevels = true}, 1, {.windowSize = {960, 640}});
    cabinet.enterLevel(level);

    // Hands the play to the expert unchanged and notes the times of its first and last frame,
    // which bound the stretch in which no file may be loaded.
    struct Watcher : Player {
        void act(Cabinet& cabinet, Battlefield& field) override {
            if (!firstFrame) firstFrame = cabinet.engine.now();
            lastFrame = cabinet.engine.now();
            expert->act(cabinet, field);
        }
        std::unique_ptr<Player> expert = makeExpert();
        std::optional<Millis> firstFrame;
        Millis lastFrame{};
    } player;
    const Report report = playToTheEnd(cabinet, player, level, {});

    EXPECT_EQ(report.result, Result::won);
    EXPECT_EQ(bugsBrought(report), bugsInLevel[level - 1]);
    for (const auto& [file, time] : cabinet.backend.loads) {
        // The stretch is open at its start: a load at the very moment of the first frame passes,
        // one at the last frame does not.
        EXPECT_FALSE(time > player.firstFrame && time <= player.lastFrame) << file;
    }
}

// Range leaves out its end, hence the one added to reach the last level.
INSTANTIATE_TEST_SUITE_P(All, StoryLevel, testing::Range(1, storyLevels + 1),
                         testing::PrintToStringParamName());

TEST(Story, TheFirstStepsAreThereAfterTheNextLaunch) {
    for (const Vec2 window : {Vec2{480, 320}, Vec2{960, 640}}) {
        const TemporaryDirectory documents;
        const HeadlessOptions machine{.windowSize = window, .documents = documents.path()};
        Amount juice = 0;
        {
            // The first cabinet is gone by the end of this block, so the second must find the
            // progress in the documents folder that both share.
            Cabinet cabinet({}, 1, machine);
            cabinet.enterLevel(1);
            ASSERT_EQ(playToTheEnd(cabinet, *makeExpert(), 1, {}).stars, 3);
            cabinet.press("btnNext");
            cabinet.waitUntil("level 2", [&] { return !cabinet.showsResult(); });
            Player idle;
            ASSERT_EQ(playToTheEnd(cabinet, idle, 2, {}).result, Result::lost);
            cabinet.goToMenu();
            juice = cabinet.game.user_data.juice;
            cabinet.engine.exiting.emit();
        }

        Cabinet cabinet({}, 2, machine);
        cabinet.goToMenu();
        cabinet.press("btnStory");
        cabinet.press("set1");
        cabinet.backend.run(cabinet.engine, 1s);
        // Level 2 was lost, so it is open through the win on level 1 while level 3 stays shut.
        EXPECT_EQ(cabinet.widgetPositions("level1-2").size(), 1u);
        EXPECT_EQ(cabinet.widgetPositions("level1-3").size(), 0u);
        EXPECT_EQ(cabinet.game.user_data.levels_data["1"]["1"].stars, 3);
        EXPECT_GE(juice, 35);
        EXPECT_EQ(cabinet.game.user_data.juice, juice);
    }
}

TEST(Story, TheEndOfASetLeadsToTheChooserOnTheNextOne) {
    Cabinet cabinet({.devAllLevels = true}, 1);
    cabinet.enterLevel(36);
    ASSERT_EQ(playToTheEnd(cabinet, *makeExpert(), 36, {}).result, Result::won);
    cabinet.press("btnNext");
    cabinet.backend.run(cabinet.engine, 3s);

    EXPECT_EQ(cabinet.game.sceneManager.popUpName(), "scene_level_chooser");
    ASSERT_EQ(cabinet.widgetPositions("set3").size(), 1u);
    EXPECT_NEAR(cabinet.widgetPositions("set3")[0].x, contentCenter.x, 10);
}

TEST(Story, TheSameSeedGivesTheSameGame) {
    const auto play = [](std::uint64_t seed) {
        Report report = playLevel(18, {.player = PlayerKind::human, .seed = seed});
        // The report carries its seed, which alone would make the reports of two seeds differ.
        report.seed = 0;
        return report.toJson();
    };
    EXPECT_EQ(play(7), play(7));
    EXPECT_NE(play(7), play(8));
}

TEST(Survival, BringsInEverySpawnerAndEndsForAnIdlePlayer) {
    const Report expert = playLevel(survival, {});
    EXPECT_GE(expert.seconds, 900s);
    EXPECT_EQ(expert.spawned.size(), 22u);
    EXPECT_EQ(playLevel(survival, {.player = PlayerKind::idle}).result, Result::lost);
}

}  // namespace
}  // namespace vex::autoplay
