/*
 * Builds the slides of the level-set chooser. A SetTile passes the start of a touch to its
 * SwipeView, which answers through highlight and, for a tap, onEvent.
 */
#include "screens/set_tiles.h"

#include <fmt/core.h>

#include "screens/style.h"

namespace vex {
namespace {

constexpr Vec2 pictureSize{142.8f, 141.95f};
// 38 units taller than the picture, which leaves room for the name above it and the totals below.
constexpr Rect tileBounds = Rect::centered({pictureSize.x, 179.95f});
constexpr float widestLine = 148;
constexpr int starsInASet = 54;

RetinaText& addLine(Group& tile, float y, std::string text, float size, float maxWidth = widestLine) {
    return tile.addAt<RetinaText>(
        {0, y},
        RetinaTextParams{
            .text = std::move(text), .font = displayFont, .size = size, .emboss = -1, .maxWidth = maxWidth});
}

}  // namespace

SetTile::SetTile(Game& game, SwipeView& view, const LevelSet& set, std::function<void()> onTap)
    : SlideItem(game.engine, "set" + set.Id), onTap(std::move(onTap)) {
    add<Image>(set.Image, pictureSize);
    addLine(*this, -80, game.translate(set.Name), 18);

    const UserData::SetTotals& totals = game.user_data.story.levelSets[set.Id];
    // The three leading blanks keep a place for the star, which is put at the left edge of the
    // finished text and so follows its width.
    const std::string line =
        fmt::format("   {}/{}  {}:{}", totals.stars, starsInASet, game.translate("SCORE"), totals.score);
    const float left = addLine(*this, 75, line, 14, widestLine - 16).boundsInParent().left;
    addAt<Image>({left - 2, 73}, starImage(true), Vec2{15, 15});

    onTouch = [this, &view](const TouchEvent& touch) {
        if (touch.phase == TouchPhase::began) view.select(*this);
        // Left unhandled on purpose: the view must follow the same touch to tell a tap from a
        // drag.
        return false;
    };
}

void SetTile::highlight(bool on) {
    const float factor = on ? 1.2f : 1;
    // A zoom still under way would go on driving the same two scales against the new one.
    zoom.cancel();
    zoom = tweenTo({.time = on ? 200ms : 300ms, .easing = ease::outExpo, .xScale = factor, .yScale = factor});
}

Rect SetTile::localBounds() const {
    return tileBounds;
}

ComingSoonTile::ComingSoonTile(Game& game) : Group(game.engine) {
    constexpr float insidePicture = 124;
    add<Image>(uiImage("setselect_commingsoon.jpg"), pictureSize);
    addLine(*this, 20, game.translate("newlevels_1"), 15, insidePicture);
    addLine(*this, 35, game.translate("newlevels_2"), 15, insidePicture);
}

Rect ComingSoonTile::localBounds() const {
    return tileBounds;
}

}  // namespace vex
