#include "level_fixture.h"

namespace vex {
namespace {

/// Where the desktop can show it, a table that a start of the level refuses sends the player back to the
/// menu, which is to show why; the level is taken down. On every route to a start.
TEST(LevelRefusal, ATableThatAStartRefusesSendsThePlayerBackToTheMenuWithTheReason) {
    const auto wayBack = [](LevelBench& bench) {
        bench.bare.run(2s);
        EXPECT_EQ(bench.screens.screenName(), LoadingParams::name);
        const auto* menu = std::get_if<MainMenuParams>(&bench.loading.scene);
        return menu ? menu->fault : std::string("not to the menu");
    };
    const std::string spoilt = "<speed>38</speed>";
    {
        LevelBench bench({}, contentSize, {}, true);  // the first start
        bench.spoilConfig("pawns-config-iphone.xml", spoilt, "<speed>fast</speed>");
        bench.screens.changeScene(LevelParams{});
        EXPECT_THAT(wayBack(bench), testing::StartsWith("config/pawns-config-iphone.xml"));
    }
    for (const bool isRestart : {true, false}) {
        LevelBench bench({}, contentSize, {}, true);
        bench.enter(event("LevelStarted", activate("SmallBug", pace(1, 0.1))));
        bench.runWithoutBugs(3s);
        bench.spoilConfig("pawns-config-iphone.xml", spoilt, "<speed>fast</speed>");
        bench.closePopUp(isRestart ? bench.window.restartLevelFunction : bench.window.nextLevelFunction);
        EXPECT_THAT(wayBack(bench), testing::StartsWith("config/pawns-config-iphone.xml")) << isRestart;
    }
    // The level script, in survival.
    LevelBench bench({}, contentSize, {}, true);
    bench.chooseSurvival();
    bench.writeScript(*bench.game.vars.levelToLoad,
                      event("LevelStarted", activate("SmallBug", tag("limit", "many"))));
    bench.screens.changeScene(LevelParams{});
    EXPECT_THAT(wayBack(bench), testing::StartsWith("levels/survival2.xml"));
}

// Without a desktop, as the automatic player runs, the fault ends the run as before.
TEST(LevelRefusal, WithoutADesktopTheRefusalEndsTheRun) {
    LevelBench bench;
    bench.spoilConfig("pawns-config-iphone.xml", "<speed>38</speed>", "<speed>fast</speed>");
    EXPECT_THROW(bench.enter(), DataError);
}

}  // namespace
}  // namespace vex
