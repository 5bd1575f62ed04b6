/*
 * Opens the loading screen and then one pop-up after another in Russian, and searches the texts
 * under each for two Latin letters in a row. Each pop-up is looked at repeatedly while it runs. It
 * is closed and settled before the next one opens.
 */
#include <regex>

#include "screens/menu_params.h"
#include "screens/screens_fixture.h"

namespace vex {
namespace {

/// In Russian, a key that the tables lack gives itself away by its Latin letters.
struct Translation : testing::Test, Menus {
    Translation() : Menus({.language = "ru"}) {}

    /// Hidden texts count too.
    void expectNoEnglish(DisplayObject& object) {
        // Proper names stay Latin in Russian too, so they are cut out first, as are codes such as
        // AB12-CD34-EF56.
        static const std::regex names("Vexbane|Gnashfall|Facebook|Twitter|(\\w{4}-){2}\\w{4}");
        for (const Text* text : findAll<Text>(object)) {
            EXPECT_THAT(std::regex_replace(text->text(), names, ""),
                        testing::Not(testing::ContainsRegex("[A-Za-z]{2}")));
        }
    }

    /// Watches for as long as the longest count-up changes its labels.
    template <class Params>
    void watch(const Params& params) {
        SCOPED_TRACE(Params::name);
        ASSERT_TRUE(scenes.openPopUp(params));
        // 20 looks 400 ms apart cover 8 seconds.
        for (int look = 0; look < 20; ++look) {
            expectNoEnglish(front());
            run(400ms);
        }
        scenes.closePopUp();
        settle();
    }
};

TEST_F(Translation, LeavesNoEnglishOnAnyMenuOrPopUp) {
    scenes.changeScene(LoadingParams{});
    expectNoEnglish(engine.stage);
    settle();
    expectNoEnglish(engine.stage);

    // Values above zero give the result labels something to count up to.
    game.vars.currentLevel = {.name = "1",
                              .score = 500,
                              .juice = 500,
                              .perfectLevel = true,
                              .scoreStarBonus = 500,
                              .scoreTimeBonus = 500,
                              .juiceBonus = 500};
    watch(LevelChooserParams{});
    watch(LevelCompleteParams{});
    watch(GameOverParams{});
    watch(SurvivalGameOverParams{});
    watch(StoreParams{});
    watch(SettingsParams{});
    watch(ReviewParams{});
    watch(CertificateParams{});
    watch(DashboardParams{});
}

}  // namespace
}  // namespace vex
