/*
 * Checks the way through the loading screen and what the main menu shows, opens and offers. Most
 * tests build a game of their own, write progress or dates into its data, enter the menu and then
 * read the name of the screen or pop-up in front. The order matters, since the menu decides on its
 * medal and its rating offer from the data it finds on entering.
 */
#include <set>

#include "screens/menu_params.h"
#include "screens/screens_fixture.h"

namespace vex {
namespace {

using testing::ElementsAre;

// Follows the next links from the first level across the sets, and stops at the end of the chain
// if the count is larger than the number of levels.
void passLevels(Menus& menus, int count) {
    for (LevelRef level = menus.game.vars.levels[0].Levels[0]; level && count-- > 0; level = level->next) {
        menus.game.user_data.levels_data[level->setId][level->Id].passed = true;
    }
}

TEST(LoadingScreen, WaitsOutItsDelay) {
    Menus menus;
    // enter() would not do here, because its settling would use up 800 ms of the delay.
    menus.scenes.changeScene(LoadingParams{.scene = LevelParams{}, .delay = 1000ms});
    menus.run(950ms);
    EXPECT_EQ(menus.scenes.screenName(), LoadingParams::name);
    menus.run(200ms);
    EXPECT_EQ(menus.scenes.screenName(), LevelParams::name);
}

TEST(LoadingScreen, MovesOnWhenLongFramesSwallowItsDelayAndTheChangeIntoIt) {
    // The loading screen is reached both at once and through a fade, since a single long frame can
    // outlast the fade and the delay together.
    for (const Effect into : {Effect::none, Effect::fade}) {
        for (const Millis frame : {Millis{130ms}, Millis{250ms}, Millis{3000ms}}) {
            Menus menus;
            menus.scenes.changeScene(LoadingParams{.scene = MainMenuParams{}, .effect = Effect::fade}, into);
            // Even at the shortest frame this makes 14 times 130, or 1820 ms.
            for (int i = 0; i < 14; ++i) menus.step(frame);
            EXPECT_EQ(menus.scenes.screenName(), MainMenuParams::name) << frame.count();
            EXPECT_TRUE(menus.scenes.isScreenInteractive()) << frame.count();
        }
    }
}

TEST(MainMenu, EveryButtonLeadsWhereItShould) {
    const std::pair<std::string_view, std::string_view> roads[] = {
        {"btnStory", LevelChooserParams::name}, {"btnSurvival", LevelParams::name},
        {"btnStore", StoreParams::name},        {"btn_facebook", StoreParams::name},
        {"btn_twitter", StoreParams::name},     {"btn_rate", ReviewParams::name},
        {"btn_credits", CreditsParams::name},   {"btn_help", HelpParams::name},
        {"btn_settings", SettingsParams::name}, {"btnMedal", CertificateParams::name},
        {"btnDevMenu", DevMenuParams::name},    {"btn_openfeint", DashboardParams::name},
    };
    for (const auto& [button, goal] : roads) {
        // A fresh game for each button keeps one road from affecting the next. The developer
        // settings bring up btnDevMenu and btnMedal, which a new player does not see.
        Menus menus({}, {.devMode = true, .devAllLevels = true});
        menus.enter(MainMenuParams{});
        menus.press(button);
        const SceneManager& scenes = menus.scenes;
        // Some goals are pop-ups and others whole screens, so the pop-up's name is taken if one is
        // open.
        EXPECT_EQ(scenes.currentPopUp() ? scenes.popUpName() : scenes.screenName(), goal) << button;
        EXPECT_EQ(menus.engine.audio.isPlaying(musicChannel), goal != LevelParams::name) << button;
    }
}

TEST(MainMenu, ShowsTheMedalOnlyAfterTheLastLevel) {
    for (const int passed : {53, 54}) {
        Menus menus;
        passLevels(menus, passed);
        // Puts the rating offer off; otherwise it would stand in front, and find() would search it
        // instead of the menu.
        menus.game.user_data.nextReviewTime = menus.backend.wallClock() + 1000;
        menus.enter(MainMenuParams{});
        EXPECT_EQ(menus.find("btnMedal") != nullptr, passed == 54);
        EXPECT_FALSE(menus.find("btnDevMenu"));
    }
}

TEST(MainMenu, ASocialIconOpensItsPageOnceItsRewardIsTaken) {
    Menus menus;
    // An inactive reward is one already taken: Twitter then opens its page, while Facebook still
    // leads to the store.
    menus.game.user_data.freeJuiceRewards.twitter.active = false;
    menus.enter(MainMenuParams{});
    menus.press("btn_twitter");
    menus.press("btn_facebook");
    EXPECT_THAT(menus.backend.openedUrls, ElementsAre(menus.game.vars.twitterUrl));
    EXPECT_EQ(menus.scenes.popUpName(), StoreParams::name);
}

TEST(MainMenu, SurvivalDrawsPlaceAndDishIndependently) {
    Menus menus;
    std::set<std::string> pairs;
    for (int run = 0; run < 60; ++run) {
        menus.enter(MainMenuParams{});
        menus.press("btnSurvival");
        const Record& config = menus.game.vars.levelToLoad->Config;
        pairs.insert(std::string(config.text("Background")) + " " + std::string(config.text("Food")));
    }
    EXPECT_EQ(menus.game.vars.gameMode, GameMode::survival);
    EXPECT_EQ(menus.game.vars.levelToLoad->File, "survival2.xml");
    // Three places and three dishes drawn apart give nine pairs; one draw for both would give only
    // three.
    EXPECT_EQ(pairs.size(), 9u);
    EXPECT_EQ(*pairs.begin(), "background1 food1");
    EXPECT_EQ(*pairs.rbegin(), "background3 food3");
}

TEST(MainMenu, AsksForARatingOnlyWhenItIsDueAndNoChooserIsWanted) {
    // The offer needs nine passed levels and a due time in the past. Eight levels, or a time 60
    // seconds ahead, leave the menu alone, and a requested chooser takes precedence over an offer
    // that is due.
    const struct {
        int passed;
        int dueIn;
        MenuAction action;
        std::string_view popUp;
    } cases[] = {
        {9, -1, MenuAction::none, ReviewParams::name},
        {8, -1, MenuAction::none, "main"},
        {9, 60, MenuAction::none, "main"},
        {9, -1, MenuAction::openLevelSelect, LevelChooserParams::name},
    };
    for (const auto& each : cases) {
        Menus menus;
        passLevels(menus, each.passed);
        menus.game.user_data.nextReviewTime = menus.backend.wallClock() + each.dueIn;
        menus.enter(MainMenuParams{.action = each.action});
        EXPECT_EQ(menus.scenes.popUpName(), each.popUp) << each.passed << " " << each.dueIn;
    }
}

}  // namespace
}  // namespace vex
