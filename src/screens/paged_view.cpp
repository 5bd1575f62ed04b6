#include "screens/paged_view.h"

#include "core/ui/help_text.h"

namespace vex {
namespace {

constexpr float pad = 50;
constexpr float dotPitch = 12;

/// The inside of a pop-up's frame, under which the cards slide away.
constexpr Vec2 window{263, 202};

}  // namespace

void addHelpCard(Game& game, Group& parent, const HelpSlide& card) {
    parent.add<Image>(card.file, helpCardSize);
    game.engine.textures.forget(card.file);  // the pictures are large: each goes when its card does
    createHelpText(game, parent, card.text).setScale(helpTextScale);
}

PagedView::PagedView(Game& game, std::span<const HelpSlide> cards, int number)
    : SwipeView(game.engine, helpCardSize, dotPitch), game(game), cards(cards) {
    mask = Rect::centered(window);
    while (slideCount() < std::ssize(cards)) addSlide<Group>();
    jumpToImage(number);
}

float PagedView::restX(int number) const {
    return (number - getCurrentScreen()) * (helpCardSize.x + pad);
}

void PagedView::onPageChanged() {
    for (int number = 1; number <= slideCount(); ++number) {
        if (std::abs(number - getCurrentScreen()) > 1) {
            slide(number).removeChildren();
        } else if (slide(number).children().empty()) {
            addHelpCard(game, slide(number), cards[number - 1]);
        }
    }
}

}  // namespace vex
