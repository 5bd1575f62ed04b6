/*
 * Draws the framed backgrounds and moves a pop-up in and out. The constructor starts the drop from
 * the top; close() stops it if it still runs, blocks touches, slides the pop-up upward and hands
 * over to the scene manager, which removes it and later runs the continuation. The two button
 * helpers measure the pop-up when they are called, so its background has to be added before them.
 */
#include "core/ui/popup.h"

#include "core/game.h"
#include "core/ui/touch_area.h"
#include "core/ui/widgets.h"

namespace vex {
namespace {

constexpr Vec2 tileSize{53, 51};
constexpr int tileRows = 4;

// The plain rectangle is placed by its own centre, the tiles by the centre of the first one. With
// 5 columns from x = -105 the tile centres run to 107, so their middle is 1, the plain centre that
// popupBg gives.
void addFill(Group& group, const PopupFill& fill, int columns, Vec2 firstTile, Vec2 plainCenter) {
    if (const auto* color = std::get_if<Color>(&fill)) {
        group.addAt<Rectangle>(plainCenter, Vec2{tileSize.x * columns, tileSize.y * tileRows}, *color);
        return;
    }
    for (int row = 0; row < tileRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            group.addAt<Image>(firstTile + Vec2{tileSize.x * column, tileSize.y * row},
                               std::get<std::string_view>(fill), tileSize);
        }
    }
}

/// The thin frame pieces come from the dense art even on the smallest screen.
std::string framePiece(const Game& game, const std::string& name) {
    return "images_iphone/ui/" + name + (game.scaleManager.GetRealGlobalScale() == 1 ? "@2x" : "") + ".png";
}

}  // namespace

Group& popupBg(Game& game, Group& parent, const PopupFill& fill) {
    Group& group = parent.add<Group>();
    addFill(group, fill, 5, {-105, -77}, {1, 0});

    const auto edge = [&](Vec2 at) -> Image& {
        return group.addAt<Image>(at, framePiece(game, "popup_edge"), Vec2{48, 13});
    };
    // Five pieces of 48 reach from -120 to 120, where the corners, 24 wide and centred at 132,
    // take over. The four pieces of each side end at 96 in the same way.
    for (const float x : {-96, -48, 0, 48, 96}) {
        edge({x, -107.5f});
        edge({x, 107.5f}).scale.y = -1;
    }
    for (const float y : {-72, -24, 24, 72}) {
        edge({-138, y}).rotation = -90;
        edge({138, y}).rotation = 90;
    }

    const auto corner = [&](const std::string& which, Vec2 at) {
        group.addAt<Image>(at, framePiece(game, "popup_corner_" + which), Vec2{24, 18});
    };
    corner("tl", {-132, -105});
    corner("tr", {132, -105});
    corner("br", {132, 105});
    corner("bl", {-132, 105});
    return group;
}

Group& popupBgWide(Game& game, Group& parent, const PopupFill& fill) {
    Group& group = parent.add<Group>();
    addFill(group, fill, 10, {-214, -76}, {0, 0});

    constexpr Vec2 lineSize{64, 16};
    const std::string line = framePiece(game, "white_line");
    for (int i = 0; i < 9; ++i) {
        const Vec2 at{-235 + lineSize.x * i, -105};
        group.addAt<Image>(at, line, lineSize);
        group.addAt<Image>(-at, line, lineSize).scale.y = -1;
    }
    return group;
}

Popup::Popup(Game& game, const PopupPlace& place, Millis openingTime) : Screen(game.engine), game(game) {
    // Must precede the tween, which runs from y = 0 to the y that is set here.
    position = place.center;
    opening = tweenFrom(
        {.time = openingTime, .easing = ease::outBounce, .y = 0, .onComplete = [this] { onOpened(); }});
}

void Popup::close(std::function<void()> continuation) {
    if (std::exchange(closing, true)) return;
    // Stops the drop from pulling at y against the tween below, and keeps onOpened() from running
    // after onClosing().
    opening.cancel();
    onClosing();

    // Nothing in a pop-up that is on its way out can be pressed any more.
    const Rect bounds = localBounds();
    addAt<TouchArea>(bounds.center(), bounds.size()).onTouch = [](const TouchEvent&) { return true; };
    engine.touches.cancelAll(engine.now());

    tweenTo({.time = 300ms,
             .easing = ease::outExpo,
             .y = -bounds.height() / 2,
             .onComplete = [this, continuation] {
                 // Subclasses clean up while the pop-up is still in place; the next call removes
                 // it.
                 clean();
                 game.sceneManager.closePopUp(continuation);
             }});
}

Button& Popup::addCloseButton() {
    // Counted from a centred origin: contents of 300 by 200 put the button at (140, -88).
    const Vec2 corner{size().x / 2 - 10, -size().y / 2 + 12};
    return addAt<Button>(corner, game, iconButton("btn_close", 40, [this] { close(); }));
}

void Popup::addBackButton(std::function<void()> onRelease) {
    addAt<Button>({-210, -size().y / 2 - 18}, game, iconButton("btn_back", 48, std::move(onRelease)));
}

}  // namespace vex
