/*
 * Checks when achievements unlock, how scores and unlocks last from run to run, and how the
 * dashboard shows them. Most tests set the player's numbers directly, let the social service judge
 * them with one update, and read the result from the game network's standing. Unlocks add up
 * within a player, so the order of the steps matters: a count just short of its goal has to be
 * tried before the goal itself. The saved file is tested by building several players in turn on
 * one directory.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <ctime>

#include "engine/headless/inspect.h"
#include "services/achievements.h"
#include "support/test_game.h"

namespace vex {
namespace {

using testing::ElementsAre;

struct Player : BareGame {
    // The services are built before this body runs, so they start on a game that has not yet
    // loaded its levels or user data.
    explicit Player(HeadlessOptions options = {}, Settings settings = {})
        : BareGame(std::move(options), std::move(settings)) {
        game.loadLevels();
        game.loadUserData();
    }

    const std::set<int>& endLevel() {
        // The update compares the numbers with the goals; without it the standing would not
        // change.
        services.social.update();
        return services.gameNetwork.standing().unlocked;
    }

    void pass(const std::string& set, int stars) {
        // This replaces each level's whole record, so a time set earlier is lost. A set that was
        // not loaded makes at() throw.
        for (auto& [id, level] : game.user_data.levels_data.at(set)) level = {.stars = stars, .passed = true};
    }

    Services services{game};
};

TEST(Achievements, EachCountUnlocksAtItsThreshold) {
    struct Case {
        std::function<void(Game&, int)> set;
        std::vector<std::pair<int, int>> steps;  // threshold and id
    };
    // This leaves the game in survival mode, so it belongs to the last case; any case after it
    // would be judged in that mode too.
    const auto survive = [](Game& g, int n) {
        g.vars.gameMode = GameMode::survival;
        g.vars.currentGame.playTime = n;
    };
    const Case cases[] = {
        {[](Game& g, int n) { g.user_data.stats.enemiesKilled = n; },
         {{200, 1401182}, {1000, 1401212}, {5000, 1401222}, {10000, 1401232}}},
        {[](Game& g, int n) { g.user_data.juice = n; }, {{1000, 1401242}, {5000, 1401252}, {10000, 1401262}}},
        {[](Game& g, int n) { g.user_data.juiceSpent = n; },
         {{1000, 1401272}, {5000, 1401282}, {10000, 1401292}}},
        {[](Game& g, int n) { g.user_data.stats.casualties["ColoradoBug"] = n; }, {{700, 1401302}}},
        {[](Game& g, int n) {
             // The goal counts both flies together: 699 + 1 reaches 700, while neither does so
             // alone.
             g.user_data.stats.casualties = {{"BigFly", n - 1}, {"SmallFly", 1}};
         },
         {{700, 1401312}}},
        {[](Game& g, int n) { g.user_data.stats.casualties["NinjaBug"] = n; }, {{500, 1401462}}},
        {[](Game& g, int n) { g.vars.bestKillCombo = n; }, {{10, 1401322}, {30, 1401332}, {50, 1401342}}},
        {[](Game& g, int n) { g.user_data.stats.enemiesKilledFrozen = n; }, {{100, 1401352}}},
        {[](Game& g, int n) { g.user_data.stats.enemiesKilledSpray = n; }, {{350, 1401362}}},
        {[](Game& g, int n) { g.user_data.stats.enemiesKilledElectric = n; }, {{100, 1401372}}},
        {[](Game& g, int n) {
             // Both shields count together here too, 39 + 1 = 40.
             g.user_data.stats.powerups = {{"PowerElectricShield", n - 1}, {"PowerStandardShield", 1}};
         },
         {{40, 1401382}}},
        {survive, {{300, 1401402}, {600, 1401412}, {900, 1401422}}},
    };
    Player player;
    std::set<int> expected;
    for (const Case& each : cases) {
        for (const auto& [threshold, id] : each.steps) {
            // One below the threshold must add nothing, and the threshold itself exactly one id.
            // Comparing whole sets also catches an unlock that belongs to another case.
            each.set(player.game, threshold - 1);
            EXPECT_EQ(player.endLevel(), expected) << id;
            each.set(player.game, threshold);
            expected.insert(id);
            EXPECT_EQ(player.endLevel(), expected) << id;
        }
    }
}

TEST(Achievements, SetsAreJudgedOnlyInTheStoryAndPlayTimeOnlyInSurvival) {
    Player player;
    player.pass("1", 3);
    player.pass("2", 2);
    player.game.vars.gameMode = GameMode::survival;
    EXPECT_THAT(player.endLevel(), ElementsAre());

    player.game.vars.gameMode = GameMode::story;
    // In survival 900 seconds would unlock three ids, but the story ignores the play time and
    // judges the sets instead.
    player.game.vars.currentGame.playTime = 900;
    EXPECT_THAT(player.endLevel(), ElementsAre(1401472, 1401482, 1401502));
    player.pass("2", 3);
    player.pass("3", 3);
    EXPECT_THAT(player.endLevel(),
                ElementsAre(1401452, 1401472, 1401482, 1401492, 1401502, 1401512, 1401522));
}

TEST(Achievements, TheNightAndTheWholeArsenal) {
    Player player;
    const auto finishAt = [&](const std::string& set, int hour, int minute) {
        // With tm_isdst at -1, mktime works out itself whether summer time applies, so the hour
        // remains the local one.
        std::tm local{.tm_min = minute, .tm_hour = hour, .tm_mday = 15, .tm_year = 124, .tm_isdst = -1};
        player.game.user_data.levels_data.at(set).begin()->second.lastPlayedTime = std::mktime(&local);
        return player.endLevel().contains(1401432);
    };
    // Two levels within the hours are in place, so the third decides. The window runs from 2:00 up
    // to but not including 6:00, hence the tries at 1:59, 6:00 and 5:59.
    finishAt("1", 2, 0);
    finishAt("2", 3, 59);
    EXPECT_FALSE(finishAt("3", 1, 59));
    EXPECT_FALSE(finishAt("3", 6, 0));
    EXPECT_TRUE(finishAt("3", 5, 59));

    for (const std::string name :
         {"Hit", "Catana", "Spray", "StandardShield", "ElectricShield", "TreeFrog", "FireFrog", "DartFrog",
          "SlowDown", "Freeze", "Napalm", "FoodRestore", "Unmask", "Mine"}) {
        // The check comes before each addition, so thirteen of the fourteen kinds are still too
        // few.
        EXPECT_FALSE(player.endLevel().contains(1401392));
        player.game.vars.currentGame.powerups["Power" + name] = 1;
    }
    EXPECT_TRUE(player.endLevel().contains(1401392));
}

TEST(GameNetwork, KeepsTheBestAcrossRunsUnlessItIsSwitchedOff) {
    const TemporaryDirectory documents;
    const auto play = [&](Amount score, bool enableOf) {
        // Each call is a new run on the same directory. The standing is returned as a copy,
        // because the player ends with the call.
        Player player({.documents = documents.path()}, {.enableOf = enableOf});
        UserData& data = player.game.user_data;
        data.juice = data.story.score = data.story.levelSets["2"].score = score;
        player.endLevel();
        return player.services.gameNetwork.standing();
    };
    // The 9000 is played while the network is off and must leave no trace. The 200 is lower, so
    // 1500 stays the best, and the achievement it earned at 1000 juice stays unlocked.
    play(1500, true);
    play(9000, false);
    const GameNetwork::Standing standing = play(200, true);
    EXPECT_THAT(standing.best, ElementsAre(testing::Key("1007397"), testing::Key("1007427")));
    EXPECT_EQ(standing.best.at("1007397").displayText, "1,500");
    EXPECT_THAT(standing.unlocked, ElementsAre(1401242));

    // The first text breaks off and the second is valid JSON with entries of the wrong type.
    // Either way the run goes on, and its own 200 becomes the best.
    for (const char* damaged :
         {"{\"leaderboards",
          R"({"leaderboards": {"1007397": [], "x": {"score": "9"}}, "achievements": [{}]})"}) {
        writeFileSafely(documents.path() / "game-network.json", damaged);
        EXPECT_EQ(play(200, true).best.at("1007397").score, 200);
    }
    // A named pipe in its place is passed over, and replaced by the next save.
    const Path file = documents.path() / "game-network.json";
    // The name must be free, or mkfifo fails. Opening a pipe for reading normally waits for a
    // writer, so a plain read here could hang the game.
    std::filesystem::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(play(200, true).best.at("1007397").score, 200);
    EXPECT_TRUE(is_regular_file(file));
}

TEST(GameNetwork, TheDashboardShowsTheStandingInEveryLanguage) {
    constexpr float tallestText = 36;  // the heading; a goal of three lines would leave its card
    HeadlessBackend backend;
    App app(backend, {}, 1);
    Game& game = app.game;
    // This gives the app time to start up, and no pop-up may be in the way of the dashboard.
    backend.run(game.engine, 3s);
    ASSERT_TRUE(!game.sceneManager.currentPopUp());
    app.services.gameNetwork.setHighScore("1007447", 1500, "1,500");
    app.services.gameNetwork.unlockAchievement(socialAchievementId);

    for (const std::string_view language : languages) {
        game.setLanguage(language);
        app.services.gameNetwork.launchDashboard();
        backend.run(game.engine, 1s);
        backend.tap(game.engine, {450, 295});
        std::set<std::string> shown;
        for (const Text* text : findAll<Text>(*game.sceneManager.currentPopUp())) {
            shown.insert(text->text());
            // A percent sign would be a placeholder that was not filled in, such as %d.
            EXPECT_THAT(text->text(), testing::Not(testing::ContainsRegex("[_%]")));
            EXPECT_LE(text->contentBounds().height(), tallestText) << text->text();
        }
        EXPECT_TRUE(shown.contains("1,500"));
        EXPECT_TRUE(shown.contains(game.translate("ACHIEVEMENTS: %d OF %d", 1, 33)));

        // The tap closes the dashboard, so the next language opens it anew.
        backend.tap(game.engine, {30, 29});
        backend.run(game.engine, 1s);
        ASSERT_TRUE(!game.sceneManager.currentPopUp());
    }
}

}  // namespace
}  // namespace vex
