/*
 * Plays the end of the story through the whole app on a headless backend, by tapping widgets found
 * by their id. It saves a profile in which just the final level is open, lets the app start,
 * enters that level from the menu and wins it. The certificate's code is noted then and must be
 * unchanged when the medal opens the certificate again.
 */
#include "actors/bugs/enemy.h"
#include "level/scene_level.h"
#include "screens/menu_params.h"
#include "screens/screens_fixture.h"

namespace vex {
namespace {

TEST(Ending, TheLastLevelLeadsToTheCertificateAndThenToTheMedal) {
    HeadlessBackend backend;
    App app(backend, {}, 1);
    Game& game = app.game;
    SceneManager& scenes = game.sceneManager;

    // While a pop-up is open, its widgets are searched and those of the screen behind it are not.
    const auto find = [&](std::string_view id) -> Widget* {
        Screen& front = scenes.currentPopUp() ? *scenes.currentPopUp() : *scenes.currentScreen();
        for (Widget* widget : visible<Widget>(front)) {
            if (widget->id == id) return widget;
        }
        return nullptr;
    };
    const auto press = [&](std::string_view id) {
        ASSERT_TRUE(find(id)) << id;
        backend.tap(game.engine, find(id)->contentBounds().center());
        backend.run(game.engine, 2s);
    };

    game.loadLevels();
    game.loadUserData();
    for (auto& [set, levels] : game.user_data.levels_data) {
        // False for level 18 of set 3 alone.
        for (auto& [level, result] : levels) result.passed = set != "3" || level != "18";
    }
    game.user_data.nextReviewTime = backend.wallClock() + 86400;
    game.saveUserData();
    backend.run(game.engine, 3s);
    EXPECT_FALSE(find("btnMedal"));

    for (const char* id : {"btnStory", "set3", "level3-18"}) press(id);
    ASSERT_EQ(scenes.screenName(), LevelParams::name);
    auto& level = static_cast<LevelScene&>(*scenes.currentScreen());
    // Each frame deals every bug 1000 damage until the closing pop-up appears. The limit of 20
    // minutes of game time stops the loop if the level does not end.
    while (!scenes.currentPopUp() && game.engine.now() < 20min) {
        backend.step(game.engine);
        level.battlefield()->apply<Enemy>([](Enemy& bug) { bug.onDamage(1000); });
    }
    backend.run(game.engine, 1s);

    press("btnNext");
    ASSERT_EQ(scenes.popUpName(), CertificateParams::name);
    EXPECT_EQ(game.user_data.story.vcode_score, game.vars.currentLevel.scoreTotal);
    const std::string code = game.user_data.story.vcode;

    // The story has no next level, so the menu comes back with the sets on show.
    press("btn_menu");
    ASSERT_EQ(scenes.popUpName(), LevelChooserParams::name);
    press("btn_back");
    press("btnMedal");
    EXPECT_EQ(scenes.popUpName(), CertificateParams::name);
    EXPECT_EQ(game.user_data.story.vcode, code);
}

}  // namespace
}  // namespace vex
