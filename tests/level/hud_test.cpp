/*
 * Reads the display over a running level as a player sees it: the arrow, the bar, the clock and
 * the texts are looked up among the children of the hud after the game has been stepped. The level
 * cases choose a level, give it a script and call enter(), because `level` is null until then. The
 * last case does without a level and puts an IconList straight on the stage of a BareGame.
 */
#include "level/hud/hud.h"

#include <fmt/core.h>

#include "level/level_fixture.h"
#include "support/shopper.h"

namespace vex {
namespace {

using testing::Contains;

struct HudTest : LevelTest {
    template <class T>
    std::vector<T*> shown() {
        std::vector<T*> found;
        for (const auto& child : level->hud()->children()) {
            if (auto* element = dynamic_cast<T*>(child.get())) found.push_back(element);
        }
        return found;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> all;
        for (const RetinaText* text : shown<RetinaText>()) all.push_back(text->getTextString());
        return all;
    }
    // The amount is set directly, so a step has to pass before the arrow can answer to it.
    bool arrowComesWith(Amount juice) {
        game.user_data.juice = juice;
        bare.step();
        return level->hud()->showsArrow();
    }
};

TEST_F(HudTest, TheArrowComesOnceEachTimeThePlayerCanAffordAPowerupAgain) {
    enter(quietScript());
    EXPECT_FALSE(arrowComesWith(29));
    EXPECT_TRUE(arrowComesWith(30));
    bare.tap(Shopper::pauseButton);
    EXPECT_TRUE(field().isPaused());
    EXPECT_FALSE(arrowComesWith(40));
    level->restartLevelFunction();
    EXPECT_FALSE(arrowComesWith(40));
    // Falling below 30 arms the arrow again; holding 40 through the pause and the restart did not.
    EXPECT_FALSE(arrowComesWith(10));
    EXPECT_TRUE(arrowComesWith(30));
}

TEST_F(HudTest, TheBarFillsWithTheBugsAndStartsAfreshWithAHigherMultiplier) {
    writeScript(*game.vars.levelToLoad->next, quietScript());
    enter(event("LevelStarted",
                control("SetEnemiesToKillVar", tag("count", "35")) + activate("SmallBug", pace(7, 0))));
    const Sprite& bar = *shown<Sprite>().at(0);
    runWithoutBugs(500ms);
    // 7 of the 35 bugs are gone, so a fifth of the frames is due.
    EXPECT_EQ(bar.frame(), bar.frameCount() / 5);
    EXPECT_THAT(texts(), Contains("100%"));
    bare.run(1s);
    EXPECT_EQ(bar.frame(), bar.frameCount());

    closePopUp(window.nextLevelFunction);
    EXPECT_EQ(bar.frame(), 1);
    EXPECT_THAT(texts(), Contains("105%"));
    EXPECT_THAT(texts(), Contains("Level 2"));
}

TEST_F(HudTest, TheClockShowsEverySecondOfPlay) {
    chooseSurvival();
    enter(quietScript());
    // The half second puts each reading in the middle of a second, since 25 steps of 40 ms make
    // one.
    bare.run(500ms);
    for (int second = 0; second < 70; ++second) {
        ASSERT_THAT(texts(), Contains(fmt::format("{:02}:{:02}", second / 60, second % 60)));
        for (int frame = 0; frame < 25; ++frame) bare.step(40ms);
    }
    level->pause();
    bare.run(3s);
    EXPECT_THAT(texts(), Contains("01:10"));
}

TEST(UsageIcons, CloseUpEvenWhenTheyChangeInMidSlide) {
    BareGame bare;
    auto& list = bare.engine.stage.add<IconList>(1.0f);
    const auto icon = [&]() -> Rectangle& { return bare.engine.stage.add<Rectangle>(Vec2{40, 40}); };
    Rectangle &first = icon(), &second = icon(), &third = icon(), &late = icon(), &top = icon();
    for (Rectangle* item : {&first, &second, &third}) list.addOnBottom(*item);
    EXPECT_EQ(third.position, (Vec2{20, 102}));

    // `late` is not in the list yet, so this removal must change nothing.
    list.removeItem(late, true);
    list.removeItem(first, true);
    bare.run(100ms);
    list.removeItem(second, true);
    list.addOnBottom(late);
    bare.run(600ms);
    // The places lie 41 apart, at 20, 61 and 102, and `third` has moved up two of them.
    EXPECT_EQ(third.position.y, 20);
    EXPECT_EQ(late.position.y, 61);

    list.addOnTop(top, false);
    EXPECT_EQ(top.position.y, 20);
    EXPECT_EQ(late.position.y, 102);
}

}  // namespace
}  // namespace vex
