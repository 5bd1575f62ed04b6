/*
 * Swaps two views in one pop-up: a carousel of level sets, which is hidden but kept, and a grid of
 * levels, which is made for the chosen set and removed on the way back. The choice leaves through
 * the game's levelToLoad, set just before the pop-up closes.
 */
#include "screens/level_chooser.h"

#include "screens/level_grid.h"
#include "screens/set_tiles.h"

namespace vex {
namespace {

constexpr float tilePitch = 160;
constexpr float carouselHeight = 185;

// With the first tile in the middle, a third of the view would be empty.
constexpr int firstStartSlide = 2;

}  // namespace

LevelChooser::LevelChooser(Game& game, const LevelChooserParams& params) : Popup(game, params.place) {
    popupBgWide(game, *this, greenTiles);
    addBackButton([this] { goBack(); });
    addCarousel(params.setId);

    // Emptied on opening, so that a level is found there afterwards only if one was picked.
    const LevelRef justPlayed = std::exchange(game.vars.levelToLoad, nullptr);
    if (params.showLevels && justPlayed) showLevels(justPlayed->setId);
}

void LevelChooser::addCarousel(const std::string& startSetId) {
    carousel = &addAt<Carousel>({0, 4}, tilePitch, carouselHeight);
    int start = firstStartSlide;
    for (int number = 1; const LevelSet& set : game.vars.levels) {
        carousel->append<SetTile>(game, *carousel, set, [this, id = set.Id] { showLevels(id); });
        // The first set also starts at slide 2, the fifth at 5, and an unknown id leaves the start
        // at 2. With a single set, slide 2 is the closing tile added below.
        if (set.Id == startSetId) start = std::max(number, firstStartSlide);
        ++number;
    }
    carousel->append<ComingSoonTile>(game);
    carousel->jumpToImage(start);
}

void LevelChooser::showLevels(const std::string& setId) {
    const auto set = std::ranges::find(game.vars.levels, setId, &LevelSet::Id);
    // Ignores an unknown set, a tap while a grid is already open, and one that comes while the
    // pop-up closes.
    if (set == game.vars.levels.end() || grid || isClosing()) return;
    carousel->isVisible = false;
    grid = add<LevelGrid>(game, *set, [this](const LevelRef& level) {
        game.vars.levelToLoad = level;
        close();
    });
    fadeIn(*grid);
}

void LevelChooser::goBack() {
    if (!grid) {
        close();
        return;
    }
    grid->removeSelf();
    fadeIn(*carousel);
}

void LevelChooser::fadeIn(Group& view) {
    // Ends the fade of the other view before this one takes over the only subscription.
    fade.cancel();
    view.isVisible = true;
    view.alpha = 0.1f;
    fade = view.tweenTo({.time = 300ms, .easing = ease::outQuad, .alpha = 1});
}

void LevelChooser::onClosing() {
    game.hideAds();
    fade.cancel();
}

}  // namespace vex
