/*
 * Plays out the pop-ups that end a level or a game: the win with its count-up, the survival
 * result, the loss, and the buttons on them. A test fills the statistics first and then shows the
 * pop-up, whose callbacks write the player's choice into a list. Since the numbers run over time,
 * the tests step through frames and compare the texts in front at chosen moments.
 */
#include "screens/screens_fixture.h"

namespace vex {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

struct ResultsTest : testing::Test, Menus {
    ResultsTest() { enter(LevelParams{}); }

    // Opens the pop-up without settling, so that a test can act while it is still coming in.
    template <class Params>
    void show() {
        Params params;
        params.menuFunction = [this] { chosen.push_back("menu"); };
        params.restartLevelFunction = [this] { chosen.push_back("restart"); };
        params.nextLevelFunction = [this] { chosen.push_back("next"); };
        scenes.openPopUp(params);
    }

    /// Lets the count-up run out, and gives the words that came up on the way, in their order.
    std::vector<std::string> wordsThatAppear() {
        // The wide margin takes in texts that still stand off the screen during the opening;
        // otherwise they would count as newly appeared once they moved in.
        std::vector<std::string> seen = texts(contentArea.grown(500));
        const std::size_t atStart = seen.size();
        for (int frame = 0; frame < 600; ++frame) {
            step();
            for (const std::string& text : texts()) {
                // Texts that start with a digit are running numbers, which would add an entry for
                // nearly each frame.
                if (!std::isdigit(text[0]) && std::ranges::count(seen, text) == 0) seen.push_back(text);
            }
        }
        return {seen.begin() + atStart, seen.end()};
    }

    // Refers to the game's own statistics, so they must be set before show().
    LevelStats& level = game.vars.currentLevel;
    std::vector<std::string> chosen;
};

TEST_F(ResultsTest, AWinCountsScoreAndJuiceUpWithTheirBonuses) {
    level = {.name = "7",
             .score = 3000,
             .juice = 40,
             .perfectLevel = true,
             .scoreStarBonus = 1500,
             .juiceBonus = 2};
    show<LevelCompleteParams>();
    EXPECT_THAT(wordsThatAppear(), ElementsAre("Star Bonus Score:", "Final Level Score",
                                               "Juice Bonus:", "Total juice squeezed"));
    // The totals are 3000 + 1500 = 4500 and 40 + 2 = 42. The two bonus labels came up during the
    // count but are gone at its end.
    EXPECT_THAT(texts(), ElementsAre("Level 7 Completed!", "Perfect Wave!", "Final Level Score", "4500",
                                     "Total juice squeezed", "42"));
}

TEST_F(ResultsTest, AWinWithNothingToCountStillEnds) {
    level.name = "1";
    show<LevelCompleteParams>();
    // A bonus of zero gets no label, while both totals still appear.
    EXPECT_THAT(wordsThatAppear(), ElementsAre("Final Level Score", "Total juice squeezed"));
    EXPECT_THAT(texts(),
                ElementsAre("Level 1 Completed!", "Final Level Score", "0", "Total juice squeezed", "0"));
}

TEST_F(ResultsTest, CountingTakesOneAndAHalfSecondsAndStopsAtTheClose) {
    level = {.score = 3000, .juice = 7};
    show<LevelCompleteParams>();
    step(399ms);
    step(2ms);  // the opening ends, and the first 4 points are counted
    // 3000 points in 1500 ms are 2 a millisecond: 4 already counted and 1500 more make 1504, which
    // leaves 1496 still to count.
    step(750ms);
    EXPECT_THAT(texts(), IsSupersetOf({"1496", "1504"}));

    tap(placeOf("btnNext"));
    const std::vector<std::string> atTheClose = texts();
    run(100ms);
    // The pop-up may be leaving the screen by now, hence the margin. Equal texts show that the
    // count has stopped.
    EXPECT_EQ(texts(contentArea.grown(500)), atTheClose);
}

TEST_F(ResultsTest, SurvivalAlwaysShowsItsTimeBonus) {
    for (const int seconds : {0, 3725}) {
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the score ends at 900 + 37250 =
        // 38150. With no time played the bonus label still comes up, and the hours are left out.
        level = {.score = 900, .playTime = seconds, .scoreTimeBonus = seconds * 10};
        show<SurvivalGameOverParams>();
        EXPECT_THAT(wordsThatAppear(), ElementsAre("Time Bonus:", "Final Score"));
        EXPECT_THAT(texts(), Contains(seconds ? "Your Successful Defense Lasted 01:02:05"
                                              : "Your Successful Defense Lasted 00:00"));
        EXPECT_EQ(texts().back(), seconds ? "38150" : "900");
        press("btnRestart");
    }
    EXPECT_THAT(chosen, ElementsAre("restart", "restart"));
}

TEST_F(ResultsTest, ALossSumsUpTheWholeGame) {
    // The loss reads the totals of the whole game and shows them without a count-up, so settling
    // is enough.
    game.vars.currentGame = {
        .score = 55000, .juice = 440, .levelsPassed = 3, .enemiesKilled = 210, .perfectWaves = 1};
    show<GameOverParams>();
    settle();
    EXPECT_THAT(texts(), ElementsAre("Ooops! Your Food is All Gone.", "Waves Cleared:", "3",
                                     "Critters squashed:", "210", "Perfect Waves:", "1",
                                     "Juice squeezed:", "440", "Final Score", "55000"));
    EXPECT_FALSE(find("btnNext"));
}

TEST_F(ResultsTest, TheFirstChoiceWinsEvenDuringTheOpening) {
    for (const std::string_view first : {"btnNext", "btnMenu", "btnRestart"}) {
        show<LevelCompleteParams>();
        // 100 ms is well inside the opening, which lasts 400 ms.
        run(100ms);
        tap(placeOf(first));
        // Neither the other buttons nor the same one again may add a second choice.
        for (const std::string_view again : {"btnNext", "btnMenu", "btnRestart"}) tap(placeOf(again));
        settle();
    }
    EXPECT_THAT(chosen, ElementsAre("next", "menu", "restart"));
}

TEST_F(ResultsTest, SharingLeavesTheCountUpRunning) {
    level.score = 3000;
    show<LevelCompleteParams>();
    settle();
    // Settling covers the 400 ms of opening and only 400 of the 1500 ms of counting, so the total
    // is not up yet.
    EXPECT_THAT(texts(), Not(Contains("Final Level Score")));
    press("btn_facebook");
    run(2s);
    EXPECT_THAT(texts(), Contains("Final Level Score"));
}

}  // namespace
}  // namespace vex
