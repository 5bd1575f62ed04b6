/*
 * Checks how texts are filled in, laid out and loaded. The first two tests use a ready game, for
 * the placeholders of `translate` and the cells of a digit font. The last one writes a locale file
 * into a temporary folder and loads a new table from it for each case, overwriting the file of the
 * case before.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "assets/string_table.h"
#include "engine/base/log.h"
#include "engine/headless/headless_backend.h"
#include "support/test_game.h"

namespace vex {
namespace {

TEST(Translate, KnowsOnlyItsOwnPlaceholders) {
    const BareGame bench;
    EXPECT_EQ(bench.game.translate("Music"), "MUSIC");
    // Text that is put in is not searched again, so the first argument stays "%s". The spare
    // argument is ignored.
    EXPECT_EQ(bench.game.translate("%s has %d of 100%%", "%s", 5, "spare"), "%s has 5 of 100%");
    // "%n" and "%5d" use up no argument: "one" goes to the first "%s", and the second stays for
    // want of another.
    EXPECT_EQ(bench.game.translate("%n %5d %s %s %", "one"), "%n %5d one %s %");
}

TEST(DigitFonts, LayDigitsOutInEqualCellsOnBothArtSets) {
    for (const Vec2 window : {Vec2{480, 320}, Vec2{960, 640}}) {
        BareGame bench({.windowSize = window});
        auto& text =
            bench.engine.stage.addAt<BitmapText>({428, 10}, bench.game.digitFonts.JUICE, "0", Align::right);
        // The longer text has to grow to the left, since its right edge is anchored at 428.
        text.setText("120!");
        EXPECT_NEAR(text.contentBounds().right, 428, 0.01);
        // Three digits, then the jar: 16.8 units of picture and 8.4 of room that keeps it off the button
        // beside it in the pause panel.
        EXPECT_NEAR(text.contentBounds().width(), 3 * 9.6 + 16.8 + 8.4, 0.01);
        EXPECT_NEAR(text.contentBounds().height(), 20.4, 0.01);
    }
}

TEST(StringTable, PutsDefinesInInTheirOrderAndRefusesATextThatGrowsWithoutEnd) {
    const TemporaryDirectory resources;
    create_directory(resources.path() / "locale");
    HeadlessBackend backend({.resources = resources.path()});
    const Engine engine(backend, 1);
    const auto tableOf = [&](const std::string& defines, std::string_view text) {
        writeFileSafely(
            resources.path() / "locale/locale_en.xml",
            "<strings>" + defines + "<string key=\"Grows\">" + std::string(text) + "</string></strings>");
        return StringTable(engine, "en");
    };

    // Each define is put into what the ones before it left.
    EXPECT_EQ(tableOf(R"(<define name="a">${b}+${b}</define><define name="b">1</define>)", "${a}=${b}")
                  .lookUp("Grows"),
              "1+1=1");

    std::string doubling;
    // Doubled braces are fmt's escapes. The first round gives `${d1}${d1}` as the value of `d0`,
    // so each define doubles the text.
    for (int define = 0; define < 40; ++define)
        doubling +=
            fmt::format(R"(<define name="d{}">${{d{}}}${{d{}}}</define>)", define, define + 1, define + 1);
    try {
        tableOf(doubling, "${d0}");
        ADD_FAILURE() << "a text of 2^40 copies was taken";
    } catch (const DataError& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("locale/locale_en.xml:1: "));
        EXPECT_THAT(error.what(), testing::HasSubstr("\"Grows\""));
    }
    // Cut before `d12`, twelve defines remain: 2^12 = 4096 copies of the 6 bytes "${d12}", which
    // stay as written because nothing defines them.
    EXPECT_EQ(
        tableOf(doubling.substr(0, doubling.find("<define name=\"d12\">")), "${d0}").lookUp("Grows").size(),
        4096 * std::string_view("${d12}").size())
        << "a text of 24 KiB is still taken";
}

}  // namespace
}  // namespace vex
