/*
 * Walks through the choice of a level: a carousel of level sets, the grid of the chosen set, and
 * the start of the level or the way back to the menu. Progress and the last level are written
 * straight into the game's data before the menu is entered, and the tests then read which buttons,
 * texts and positions are in front. Swipes and single touches probe where a tap ends and a drag
 * begins.
 */
#include "screens/carousel.h"
#include "screens/screens_fixture.h"

namespace vex {
namespace {

using testing::Contains;
using testing::ElementsAre;

struct LevelChooserTest : testing::Test, Menus {
    void openFromPlay() {
        enter(MainMenuParams{});
        press("btnStory");
    }

    Carousel& carousel() { return *visible<Carousel>(front()).at(0); }

    std::vector<std::string> openLevels() {
        std::vector<std::string> ids;
        for (const Button* button : visible<Button>(front())) {
            if (button->id.starts_with("level")) ids.push_back(button->id);
        }
        return ids;
    }
};

TEST_F(LevelChooserTest, StartsTheChosenLevel) {
    // Starting from survival shows that choosing a level switches the mode to story.
    game.vars.gameMode = GameMode::survival;
    openFromPlay();
    press("set3");
    press("level3-1");
    settle();
    EXPECT_EQ(scenes.screenName(), LevelParams::name);
    EXPECT_EQ(game.vars.gameMode, GameMode::story);
    // Two sets of 18 levels come first, so the first level of set 3 is number 37.
    EXPECT_EQ(game.vars.levelToLoad->File, "level_37.xml");
    EXPECT_FALSE(engine.audio.isPlaying(musicChannel));
}

TEST_F(LevelChooserTest, BackingOutStartsNothingEvenAfterALevelWasPlayed) {
    // A level left over from an earlier game must not start when the chooser closes.
    game.vars.levelToLoad = game.vars.levels[0].Levels[0];
    openFromPlay();
    press("set1");
    press("btn_back");
    EXPECT_TRUE(find("set1"));
    press("btn_back");
    settle();
    EXPECT_FALSE(scenes.currentPopUp());
    EXPECT_EQ(scenes.screenName(), MainMenuParams::name);
    EXPECT_TRUE(engine.audio.isPlaying(musicChannel));
}

TEST_F(LevelChooserTest, OpensTheFirstLevelThePassedOnesAndThoseAfterThem) {
    // Only level 9 is passed, so 9 and its successor 10 open beside level 1, while 2 to 8 stay
    // shut.
    game.user_data.levels_data["2"]["9"].passed = true;
    game.user_data.story.levelSets["2"] = {.score = 12345, .stars = 2};
    openFromPlay();
    EXPECT_THAT(texts(), Contains("   2/54  SCORE:12345"));
    press("set2");
    EXPECT_THAT(openLevels(), ElementsAre("level2-1", "level2-9", "level2-10"));

    game.vars.devAllLevels = true;
    // The grid is left and opened again so that it is built with the flag set.
    press("btn_back");
    press("set2");
    EXPECT_EQ(openLevels().size(), 18u);
}

TEST(LevelChooser, ReopensWhereThePlayerLeftOff) {
    // An empty grid name means that none should open. Level 2-18 ends its set, so set 3 stands in
    // the middle behind the grid; after 3-18 no set follows, and the carousel stands at set 2 as
    // it does when freshly opened.
    const struct {
        int set;
        int level;
        MenuAction action;
        std::string_view grid;
        std::string_view middleTile;
    } cases[] = {
        {1, 5, MenuAction::openLevelSelect, "level1-1", "set2"},
        {2, 18, MenuAction::openLevelSelect, "level2-1", "set3"},
        {2, 18, MenuAction::openSetSelect, "", "set3"},
        {3, 18, MenuAction::openLevelSelect, "", "set2"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.set << "-" << each.level);
        Menus menus;
        menus.game.vars.levelToLoad = menus.game.vars.levels[each.set - 1].Levels[each.level - 1];
        menus.enter(MainMenuParams{.action = each.action});
        if (!each.grid.empty()) {
            EXPECT_TRUE(menus.find(each.grid));
            menus.press("btn_back");
        }
        EXPECT_FLOAT_EQ(menus.placeOf(each.middleTile).x, contentCenter.x);
    }
}

TEST_F(LevelChooserTest, OnlyADragOfMoreThan50TurnsTheCarouselAndOnlyOneOfLessThan25Taps) {
    openFromPlay();
    // The carousel opens at slide 2. Drags of 25 and 50 leave it there, 51 turns it, 200 still
    // turns only one slide, and at either end, 4 and 1, a further drag changes nothing.
    const std::pair<float, int> drags[] = {{-25, 2}, {-50, 2}, {50, 2}, {-51, 3}, {-200, 4},
                                           {-90, 4}, {51, 3},  {90, 2}, {90, 1},  {90, 1}};
    for (const auto& [distance, slide] : drags) {
        swipe(distance);
        ASSERT_EQ(carousel().getCurrentScreen(), slide) << distance;
        // Slides are 160 apart: at slide 3 the first tile stands 320 left of the middle.
        EXPECT_FLOAT_EQ(placeOf("set1").x, contentCenter.x - 160 * (slide - 1)) << distance;
    }
    // Slide 1 has set 1 in the middle, so this short drag counts as a tap on it and opens its
    // grid.
    swipe(-24);
    EXPECT_TRUE(find("level1-1"));
}

TEST_F(LevelChooserTest, ATileLetsGoOfAFingerThatStrayedAndIgnoresASecondOne) {
    engine.touches.multitouch = true;
    openFromPlay();
    touch(TouchPhase::began, contentCenter);
    touch(TouchPhase::began, placeOf("set1"), 2);
    touch(TouchPhase::ended, placeOf("set1"), 2);
    settle();
    EXPECT_FLOAT_EQ(find("set2")->scale.x, 1.2f);
    EXPECT_FLOAT_EQ(find("set1")->scale.x, 1);

    // A move of 30 is too far for a tap but still pulls the carousel along. Coming back to the
    // start does not make it a tap again.
    touch(TouchPhase::moved, contentCenter + Vec2{30, 0});
    EXPECT_FLOAT_EQ(placeOf("set2").x, contentCenter.x + 30);
    touch(TouchPhase::moved, contentCenter);
    touch(TouchPhase::ended, contentCenter);
    settle();
    // The tile is still there, so no grid has opened.
    ASSERT_TRUE(find("set2"));
    EXPECT_FLOAT_EQ(find("set2")->scale.x, 1);
}

}  // namespace
}  // namespace vex
