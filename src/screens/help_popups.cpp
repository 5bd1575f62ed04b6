/*
 * Shows help cards in two ways: a pop-up with tabs over pages of cards, and one with a single
 * card. In the tabbed one both the constructor and the tabs go through showTab(), which sets the
 * tabs and replaces the page view, so the two always agree.
 */
#include "screens/help_popups.h"

namespace vex {
namespace {

struct TabLook {
    HelpTab tab;
    const char* id;
    const char* picture;
    float y;
};

constexpr std::array<TabLook, 3> tabLooks{{
    {HelpTab::powerups, "btnPerksTab", "perks", -1},
    {HelpTab::bugs, "btnBugTab", "bug", -38},
    {HelpTab::howToPlay, "btnPlayTab", "how_to_play", -75},
}};
constexpr float tabColumn = -149;
constexpr Vec2 tabSize{35, 44};

constexpr Millis cardOpeningTime = 700ms;
constexpr Vec2 cardTouchArea{270, 210};

}  // namespace

TabbedHelpPopup::TabbedHelpPopup(Game& game, const HelpParams& params) : Popup(game, params.place) {
    popupBg(game, *this, paperColor);
    page = &add<Group>();
    addCloseButton();

    // Added after the close button, which takes its place from the pop-up's bounds.
    Group& tabRow = add<Group>();
    // Behind everything else, so that the background covers the tabs where they meet.
    tabRow.toBack();
    for (const TabLook& look : tabLooks) {
        const std::string stem = std::string("images_iphone/help/") + look.picture;
        tabs[look.tab] = &tabRow.addAt<Toggle>(
            {tabColumn, look.y}, game,
            ToggleParams{.id = look.id,
                         .off = stem + ".png",
                         .on = stem + "_act.png",
                         .size = tabSize,
                         .onChange = [this, tab = look.tab](bool) { showTab(tab, 1); }});
    }
    showTab(params.tab, params.pic);
}

void TabbedHelpPopup::showTab(HelpTab tab, int pic) {
    // Sets every tab, not just the old and the new one. A press on the active tab thus leaves it
    // on and goes back to its first card.
    for (const auto& [which, toggle] : tabs) toggle->toggle(which == tab);
    // The tabs are 44 high but only 37 apart, so they overlap by 7; the chosen one has to lie on
    // top.
    tabs.at(tab)->toFront();
    page->removeChildren();
    page->add<PagedView>(game, helpSlides(tab), pic);
}

SingleHelpPopup::SingleHelpPopup(Game& game, const SingleHelpParams& params)
    : Popup(game, params.place, cardOpeningTime) {
    popupBg(game, *this, paperColor);
    const HelpSlide* card = findHelpSlide(params.tab, params.pic);
    // If no card is found, or the tab is the one on how to play, the pop-up opens without a card
    // and can still be closed.
    if (card && params.tab != HelpTab::howToPlay) addHelpCard(game, *this, *card);

    // Added after the card and before the close button, so it covers the first and leaves the
    // second on top.
    add<TouchArea>(cardTouchArea).onTouch = [this](const TouchEvent& touch) {
        if (touch.phase == TouchPhase::ended) close();
        return true;
    };
    addCloseButton();
}

}  // namespace vex
