/*
 * Feeds small catalogues to `parseLevelCatalogue` and compares its refusals word for word.
 * `catalogue` writes the XML with fixed line breaks, so that the line numbers in the messages are
 * known. `refusalOf` turns the outcome into a string, which lets accepted and refused texts be
 * compared in the same way. The last test parses the shipped catalogue instead.
 */
#include <gmock/gmock.h>

#include <fmt/core.h>

#include "core/level_catalogue.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace vex {
namespace {

/// A catalogue of one set with `levels` levels, whose `LevelSet` element on line 2 holds `attributes`.
std::string catalogue(int levels, const std::string& attributes, const std::string& config = "") {
    std::string text =
        "<LevelSets>\n<LevelSet Id='1' " + attributes + ">\n<Config>" + config + "</Config>\n<Levels>";
    for (int id = 1; id <= levels; ++id)
        text += fmt::format("<Level Id='{0}' Name='{0}' File='l{0}.xml'/>", id);
    return text + "</Levels></LevelSet></LevelSets>";
}

// Turns only a `DataError` into text; another exception escapes and fails the test.
std::string refusalOf(const std::string& text) {
    try {
        parseLevelCatalogue(text, "levels/levels.xml");
    } catch (const DataError& error) {
        return error.what();
    }
    return "loaded";
}

// The chooser shows a set's level buttons in rows of `Columns`, and its panel has room for 8 across and 3
// down: a fourth row would lie over the menu's bar, with its stars off the screen.
TEST(LevelCatalogue, TakesOnlyColumnsThatFitTheGridToItsPanel) {
    // Three rows are the limit: 18 levels fill 3 rows of 6, or 8 + 8 + 2. With 3 levels a huge
    // number of columns still gives one row of 3 buttons, so it is taken.
    const std::pair<int, std::string> loads[] = {
        {18, "Columns='6'"},         {18, "Columns='8'"}, {18, ""}, {24, "Columns='8'"}, {3, "Columns='1'"},
        {3, "Columns='1000000000'"}, {15, "Columns='5'"},
    };
    for (const auto& [levels, attributes] : loads)
        EXPECT_EQ(refusalOf(catalogue(levels, attributes)), "loaded") << levels << " " << attributes;

    // `from` is a third of the levels, rounded up: 6 for 16 levels as for 18. `to` is 8, unless
    // the set is too small to overfill a row.
    const auto refused = [](int from, int to, int levels, const std::string& is) {
        return fmt::format(
            "levels/levels.xml:2: \"Columns\" of the set \"1\" must be a whole number from {} to "
            "{}, so that its {} level buttons stay on the level chooser's panel with their stars, but {}",
            from, to, levels, is);
    };
    // With 5 columns, 16 levels need a fourth row for the last one. No number of columns helps 25
    // levels, as 3 * 8 = 24, so that message speaks of the levels and not of `Columns`.
    const std::tuple<int, std::string, std::string> faults[] = {
        {18, "Columns='5'", refused(6, 8, 18, "is 5")},
        {18, "Columns='9'", refused(6, 8, 18, "is 9")},
        {18, "Columns='6.5'", refused(6, 8, 18, "is 6.5")},
        {18, "Columns='six'", refused(6, 8, 18, "is \"six\"")},
        {18, "Columns=''", refused(6, 8, 18, "is empty")},
        {16, "Columns='5'", refused(6, 8, 16, "is 5")},
        {3, "Columns='0'", refused(1, 1000000000, 3, "is 0")},
        {24, "", refused(8, 8, 24, "is not given, which stands for 6")},
        {25, "Columns='8'",
         "levels/levels.xml:2: the set \"1\" holds 25 levels, but the level chooser shows 24 at "
         "most"},
    };
    for (const auto& [levels, attributes, message] : faults)
        EXPECT_EQ(refusalOf(catalogue(levels, attributes)), message);
}

// The bare 3 is read as a number, and a child element makes a record, so neither passes for text.
// The line told is that of the key, not of the set.
TEST(LevelCatalogue, RefusesAFoodOrBackgroundThatIsNoNameByTheSetAndTheKey) {
    EXPECT_EQ(refusalOf(catalogue(1, "", "<Food>3</Food>")),
              "levels/levels.xml:3: \"Food\" of the set \"1\" must be text, but is 3");
    EXPECT_EQ(refusalOf(catalogue(1, "", "<Background><Sky>blue</Sky></Background>")),
              "levels/levels.xml:3: \"Background\" of the set \"1\" must be text, but is a record");
}

TEST(LevelCatalogue, AsShippedLoads) {
    const auto sets = parseLevelCatalogue(readFile(findResourceDirectory() / "levels/levels.xml").value(),
                                          "levels/levels.xml");
    ASSERT_EQ(sets.size(), 3u);
    for (const LevelSet& set : sets) {
        EXPECT_EQ(set.Levels.size(), 18u);
        EXPECT_EQ(set.Columns, 6);
        // `Food` is read through a level, so this also shows that the set's config reaches its
        // levels: set "1" gives "food1".
        EXPECT_EQ(set.Levels.front()->Config.text("Food"), "food" + set.Id);
    }
}

}  // namespace
}  // namespace vex
