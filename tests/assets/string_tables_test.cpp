/*
 * Holds the string table of each language in `languages` to the English one, to the fonts and to
 * the help cards. The fixture builds a new game for its language, so `game.locale` and
 * `game.vars.labelFont` belong to the language under test. A help text goes from its key through
 * `translate` and `parseHelpText`, and the boxes of its lines are then measured on the card. Two
 * tests take no parameter: one checks the spacing of French signs, the other searches the sources
 * for keys and looks them up.
 */
#include <gmock/gmock.h>

#include <regex>

#include "core/ui/help_slides.h"
#include "core/ui/help_text.h"
#include "support/test_game.h"

namespace vex {
namespace {

/// Beside the picture, counted from the card's centre.
constexpr Rect helpTextArea{104 - 127.5f, 12 - 97.5f, 247 - 127.5f, 183 - 97.5f};

/// The pause panel shows a power-up's text this much further left.
constexpr float panelShift = 7;

struct StringTables : testing::TestWithParam<std::string_view>, BareGame {
    StringTables() : BareGame({.windowSize = {960, 640}, .language = std::string(GetParam())}) {}

    bool has(std::string_view key) const { return game.locale.entries().contains(key); }
};

/// Each percent sign that is not doubled, with the character after it.
std::string placeholders(std::string_view text) {
    std::string found;
    // A step of two passes over both signs of a "%%", so "100%% %d" gives "%d". With a step of
    // one, the second sign would count as a placeholder of its own.
    for (auto at = text.find('%'); at != text.npos; at = text.find('%', at + 2)) {
        if (text.substr(at, 2) != "%%") found += text.substr(at, 2);
    }
    return found;
}

TEST_P(StringTables, HoldTheKeysAndPlaceholdersOfTheEnglishOne) {
    // An unknown language falls back to English, and the rest would then compare the English table
    // with itself.
    ASSERT_EQ(game.vars.lang, GetParam());
    const StringTable english(engine, "en");
    for (const auto& [key, text] : english.entries()) EXPECT_TRUE(has(key)) << key;
    for (const auto& [key, text] : game.locale.entries()) {
        EXPECT_TRUE(english.entries().contains(key)) << key;
        EXPECT_FALSE(text.empty()) << key;
        // A symbolic key has no placeholders of its own.
        const std::string_view model = placeholders(key).empty() ? english.lookUp(key) : key;
        // Order counts as well, because `translate` fills placeholders in the order of its
        // arguments.
        EXPECT_EQ(placeholders(text), placeholders(model)) << key;
        // "%5d" comes out as "%5" and fails here, as does a lone percent sign, so a literal one
        // has to be doubled.
        EXPECT_THAT(placeholders(text), testing::MatchesRegex("(%[sd])*")) << key;
        if (key.ends_with(".png")) {
            EXPECT_TRUE(exists(engine.resourcePath(text))) << text;
        }
    }
}

TEST_P(StringTables, HaveAGlyphForEveryCharacter) {
    for (const auto& [key, text] : game.locale.entries()) {
        // A braced list needs one type for its elements, hence `c_str()`.
        for (const std::string font : {displayFont, game.vars.labelFont.c_str(), systemFont}) {
            EXPECT_TRUE(backend.graphics().hasGlyphs(text, font)) << key << " in " << font;
        }
    }
}

TEST_P(StringTables, KeepEveryHelpTextReadableAndInsideItsCard) {
    for (const HelpTab tab : {HelpTab::bugs, HelpTab::powerups, HelpTab::howToPlay}) {
        for (const HelpSlide& slide : helpSlides(tab)) {
            SCOPED_TRACE(slide.text);
            const std::vector<HelpLine> lines = parseHelpText(game.translate(slide.text));
            ASSERT_GE(lines.size(), 3u);

            Group& card = createHelpText(game, engine.stage, slide.text);
            card.setScale(helpTextScale);
            // `above` is the bottom of the line before. It starts at the area's top, 12 - 97.5 =
            // -85.5, and y grows downwards.
            float above = helpTextArea.top;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                SCOPED_TRACE(lines[i].text);
                EXPECT_EQ(lines[i].font, game.vars.labelFont);
                EXPECT_THAT(lines[i].color, testing::AnyOf(hex2rgb("#5f3201"), hex2rgb("#333333")));
                EXPECT_THAT(lines[i].size, testing::AllOf(testing::Ge(32), testing::Le(60)));

                // Child `i` of the card has to be line `i` of the parse, or the boxes would be
                // held to the wrong lines.
                const Rect box = card.children()[i]->contentBounds();
                EXPECT_GE(box.left, helpTextArea.left + (tab == HelpTab::powerups ? panelShift : 0));
                EXPECT_LE(box.right, helpTextArea.right);
                EXPECT_LE(box.bottom, helpTextArea.bottom);
                // A line's box is a little taller than its letters.
                EXPECT_GE(box.top, above - (i == 0 ? 0 : 2));
                above = box.bottom;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Language, StringTables, testing::ValuesIn(languages),
                         [](const auto& info) { return std::string(info.param); });

TEST(FrenchTable, BindsEveryHighSignToTheWordBeforeIt) {
    const BareGame bench({.language = "fr"});
    constexpr std::string_view noBreak = "\u00a0";
    const auto expectBound = [&](std::string_view key, std::string_view text) {
        // Bytes suffice here, since in UTF-8 these signs do not occur inside another character. A
        // sign at the very start fails, and so does the second one of "?!".
        for (auto at = text.find_first_of("!?:;"); at != text.npos; at = text.find_first_of("!?:;", at + 1)) {
            EXPECT_TRUE(text.substr(0, at).ends_with(noBreak)) << key << ": " << text;
        }
    };
    int signs = 0;
    for (const auto& [key, text] : bench.game.locale.entries()) {
        if (key.starts_with("help_")) {
            for (const HelpLine& line : parseHelpText(text)) expectBound(key, line.text);
        } else {
            expectBound(key, text);
        }
        signs += text.find(std::string(noBreak) + "!") != text.npos;
    }
    // Without this, a table that lacks such signs would pass with nothing checked.
    EXPECT_GT(signs, 10);
}

// The keys that reach `translate` by a longer way are met on the screens themselves, in tests/screens.
TEST(StringTableKeys, CoverEveryTextThatTheCodeTranslates) {
    const BareGame bench;
    // Keys in a call, and whole sentences that stand in a constant.
    const std::regex call(
        R"re((?:translate\(|showPostAlert\(game,|string_view \w+ =(?=\s*"[A-Z][^"]*[.!]"))\s*"([^"]+)")re");
    // Links are resolved first, so `src` is sought beside the real resource directory.
    const Path sources = canonical(findResourceDirectory()).parent_path() / "src";
    int calls = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(sources)) {
        if (!file.is_regular_file()) continue;
        const std::string code = readFile(file.path()).value();
        // The matches point into `code`, which therefore has to outlive the iterator.
        for (std::sregex_iterator match(code.begin(), code.end(), call), end; match != end;
             ++match, ++calls) {
            EXPECT_TRUE(bench.game.locale.entries().contains(match->str(1)))
                << match->str(1) << " in " << file;
        }
    }
    EXPECT_GT(calls, 0);
}

}  // namespace
}  // namespace vex
