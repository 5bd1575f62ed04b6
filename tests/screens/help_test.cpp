/*
 * Drives the help pop-ups by tab, swipe and tap, and feeds the help text parser directly with good
 * and broken markup. The pop-up tests open over an empty level and know a card by its title,
 * comparing the text shown in the middle of the screen with the first line parsed from the card's
 * translated text.
 */
#include "core/ui/help_text.h"
#include "screens/paged_view.h"
#include "screens/screens_fixture.h"

namespace vex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct HelpTest : testing::Test, Menus {
    HelpTest() { enter(LevelParams{}); }

    // The first parsed line counts as the title; a card whose text yields no lines makes at(0)
    // throw, which fails the test.
    std::string titleOf(const HelpSlide& card) { return parseHelpText(game.translate(card.text)).at(0).text; }
    std::string shownTitle() { return texts(Rect::centered(helpCardSize, contentCenter)).at(0); }
};

TEST_F(HelpTest, TabsAndSwipesLeadToEveryCard) {
    // The pic counts from 1, so 4 is the card at index 3.
    open(HelpParams{.tab = HelpTab::howToPlay, .pic = 4});
    EXPECT_EQ(shownTitle(), titleOf(slidesHowToPlay[3]));

    for (const auto& [id, tab] : {std::pair{"btnPlayTab", HelpTab::howToPlay},
                                  {"btnBugTab", HelpTab::bugs},
                                  {"btnPerksTab", HelpTab::powerups}}) {
        press(id);
        for (const Toggle* toggle : visible<Toggle>(front())) EXPECT_EQ(toggle->value(), toggle->id == id);
        for (const HelpSlide& card : helpSlides(tab)) {
            EXPECT_EQ(shownTitle(), titleOf(card));
            // Each swipe to the left turns one card. The swipe at the last card has nowhere to go,
            // which the check after the loop relies on.
            swipe(-51);
        }
        EXPECT_EQ(shownTitle(), titleOf(helpSlides(tab).back()));
    }
    press("btn_close");
    EXPECT_FALSE(scenes.currentPopUp());
}

TEST_F(HelpTest, HoldsOnlyTheCurrentCardAndItsNeighbours) {
    open(HelpParams{.tab = HelpTab::bugs, .pic = 5});
    backend.loads.clear();
    // A cancelled touch turns the page too: from card 5 to card 6, whose new neighbour 7 is the
    // first of the two loads.
    swipe(-60, TouchPhase::cancelled);
    swipe(60);
    EXPECT_EQ(shownTitle(), titleOf(slidesBugs[4]));

    // Card 4 was let go at card 6, so the way back reads it anew.
    std::vector<std::string> read;
    for (const auto& load : backend.loads) read.push_back(load.file.filename());
    EXPECT_THAT(read, ElementsAre("bomb.jpg", "ninja.jpg"));
}

TEST_F(HelpTest, ASingleCardClosesOnceAtATapEvenIfThereIsNoSuchCard) {
    const std::pair<SingleHelpParams, std::string> cases[] = {
        {{.tab = HelpTab::bugs, .pic = 19}, titleOf(slidesBugs[18])},
        {{.tab = HelpTab::powerups, .pic = 1}, titleOf(slidesPerks[0])},
        {{.tab = HelpTab::bugs, .pic = 20}, ""},
        {{.tab = HelpTab::bugs, .pic = 0}, ""},
        {{.tab = HelpTab::howToPlay, .pic = 1}, ""},
    };
    for (const auto& [params, title] : cases) {
        int closings = 0;
        scenes.openPopUp(params, [&] { ++closings; });
        settle();
        // A number outside the tab's cards gives a pop-up without texts, where shownTitle() would
        // throw.
        EXPECT_EQ(texts().empty() ? "" : shownTitle(), title);
        // The first tap, away from the middle, already closes the card. The second lands while it
        // is closing and must not run the callback again.
        tap(contentCenter + Vec2{-134, 104});
        tap(contentCenter);
        settle();
        EXPECT_EQ(closings, 1);
    }
}

TEST(HelpText, ReadsOnlyTheLinesInTheirOrder) {
    // The Line inside the Note is not read, so two remain. Of repeated children the last one
    // counts, and "down" is no number, so y stays 0.
    const std::vector<HelpLine> lines = parseHelpText(R"(
        <Any>
          <Line Font="Serif" Size="20" Align="right" TextColor="#5F3201">
            <Position X="1" Y="2"/><Text>old</Text><Position X="-7.5" Y="down"/><Text>Tap &amp; go</Text>
          </Line>
          <Note><Line/></Note>
          <Line Size="1e30" Align="sideways" TextColor="0a0bzz"><Position X="nan"/><Text> </Text></Line>
        </Any>)");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Tap & go");
    EXPECT_EQ(lines[0].font, "Serif");
    EXPECT_EQ(lines[0].size, 20);
    EXPECT_EQ(lines[0].align, Align::right);
    EXPECT_EQ(lines[0].color, (Color{0x5f, 0x32, 0x01}));
    EXPECT_EQ(lines[0].position, (Vec2{-7.5f, 0}));

    EXPECT_EQ(lines[1].text, "Text");
    EXPECT_LT(lines[1].size, 1000);
    EXPECT_EQ(lines[1].align, Align::center);
    // Each pair of digits is read by itself: 0a is 10, 0b is 11, and the unreadable zz falls back
    // to 255.
    EXPECT_EQ(lines[1].color, (Color{10, 11, 255}));
    EXPECT_EQ(lines[1].position, Vec2{});
}

TEST(HelpText, WhatIsNotWellFormedHasNoLines) {
    // One tag left open discards the whole text, even a complete Line before it.
    for (const std::string_view text : {"", "help_bug_unknown", "<a><Line/>", "<a><Line></a></Line>"}) {
        EXPECT_THAT(parseHelpText(text), IsEmpty()) << text;
    }
}

}  // namespace
}  // namespace vex
