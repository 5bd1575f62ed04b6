#include <gtest/gtest.h>

#include "support/test_game.h"

namespace vex {
namespace {

TEST(Translate, KnowsOnlyItsOwnPlaceholders) {
    const BareGame bench;
    EXPECT_EQ(bench.game.translate("Music"), "MUSIC");
    EXPECT_EQ(bench.game.translate("%s has %d of 100%%", "%s", 5, "spare"), "%s has 5 of 100%");
    EXPECT_EQ(bench.game.translate("%n %5d %s %s %", "one"), "%n %5d one %s %");
}

TEST(DigitFonts, LayDigitsOutInEqualCellsOnBothArtSets) {
    for (const Vec2 window : {Vec2{480, 320}, Vec2{960, 640}}) {
        BareGame bench({.windowSize = window});
        auto& text =
            bench.engine.stage.addAt<BitmapText>({428, 10}, bench.game.digitFonts.JUICE, "0", Align::right);
        text.setText("120!");
        EXPECT_NEAR(text.contentBounds().right, 428, 0.01);
        // Three digits, then the jar: 16.8 units of picture and 8.4 of room that keeps it off the button
        // beside it in the pause panel.
        EXPECT_NEAR(text.contentBounds().width(), 3 * 9.6 + 16.8 + 8.4, 0.01);
        EXPECT_NEAR(text.contentBounds().height(), 20.4, 0.01);
    }
}

}  // namespace
}  // namespace vex
