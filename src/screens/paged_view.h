#pragma once

#include "core/ui/help_slides.h"
#include "screens/swipe_view.h"

namespace vex {

/// Adds a help card's picture and its text, centred on the group's origin.
void addHelpCard(Game& game, Group& parent, const HelpSlide& card);

/// A slide view of help cards that shows one at a time. Only the current card and its neighbours are loaded,
/// so a long list costs no more than a short one.
class PagedView : public SwipeView {
public:
    /// Opens on the card with that number.
    PagedView(Game& game, std::span<const HelpSlide> cards, int number);

private:
    float restX(int number) const override;
    void onPageChanged() override;
    bool letsOutgoingSlideGo() const override { return true; }

    Game& game;
    const std::span<const HelpSlide> cards;
};

}  // namespace vex
