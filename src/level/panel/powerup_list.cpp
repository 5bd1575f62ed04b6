/*
 * Builds the row of power-up cells and decides what a touch on one means. A cell sees the touch
 * first: returning true keeps it from the list, returning false lets the list scroll with it.
 * selectedItem marks the cell under the finger until a pull or the end of the touch clears it, and
 * pulledOut blocks the row while a pulled icon exists.
 */
#include "level/panel/powerup_list.h"

#include "actors/powerups/powerup.h"
#include "core/game.h"
#include "engine/display/shapes.h"

namespace vex {
namespace {

constexpr float listMargin = 20;
constexpr float colWidth = 48;
constexpr float rowHeight = 60;
constexpr Vec2 touchAreaSize{colWidth, rowHeight - 10};
constexpr Vec2 iconSize{42, 42};
constexpr Vec2 pricePosition{0, 15};

constexpr float pullDistance = 10;
constexpr float tapTolerance = 9;

}  // namespace

PowerupCell::PowerupCell(Game& game, Record powerup)
    : Group(game.engine),
      config(std::move(powerup)),
      id(config.text("id")),
      enabledLook(add<Group>()),
      disabledLook(add<Group>()) {
    // Both looks were added in the initializer list, so the background has to be moved behind
    // them.
    add<Image>("images_iphone/ui/powerup_bg.png", iconSize).toBack();
    add<Image>("images_iphone/blank.png", touchAreaSize);

    const std::string price = std::to_string(Powerup::priceOf(config));
    const auto fill = [&](Group& look, const char* imageKey, std::shared_ptr<const Charset> font) {
        look.add<Image>(config.text(imageKey), iconSize);
        auto& label = look.addAt<BitmapText>(pricePosition, std::move(font), price, Align::center);
        // A price of many digits is drawn smaller, so that it stays within its cell.
        if (const float width = label.localBounds().width(); width > iconSize.x)
            label.scale *= iconSize.x / width;
    };
    fill(enabledLook, "powerupImage", game.digitFonts.JUICE);
    fill(disabledLook, "powerupImageOff", game.digitFonts.GRAY);
    // A new cell is grey and cannot be pulled until setEnabled(true) is called.
    setEnabled(false);
}

// The visibility of the coloured look is itself the state that isEnabled reads.
void PowerupCell::setEnabled(bool enabled) {
    enabledLook.isVisible = enabled;
    disabledLook.isVisible = !enabled;
}

PowerupList::PowerupList(Game& game, Rect area) : KineticList(game.engine, area, listMargin), game(game) {}

void PowerupList::addItem(Record config) {
    // Centres lie half a column in: x is 24 for the first cell and 72 for the second. The count
    // must be read before the new cell joins.
    const Vec2 place{colWidth * (cells.size() + 0.5f), 0};
    PowerupCell& cell = content.addAt<PowerupCell>(place, game, std::move(config));
    cell.onTouch = [this, &cell](const TouchEvent& touch) { return touchCell(cell, touch); };
    cells.push_back(&cell);
}

bool PowerupList::touchCell(PowerupCell& cell, const TouchEvent& touch) {
    const std::optional<TouchId> followed = followedTouch();
    if (pulledOut || (followed && followed != touch.id)) return true;

    if (touch.phase == TouchPhase::began) {
        selectedItem = &cell;
        engine.touches.setFocus(cell, touch.id);
    }
    // The finger began elsewhere or its cell has been given up, so the touch is left to the list.
    if (selectedItem != &cell) return false;

    const Vec2 way = touch.point - touch.start;
    if (touch.phase == TouchPhase::moved && cell.isEnabled() && way.y > pullDistance) {
        // The cell and the list give up the finger before onPull hands it to its new owner;
        // otherwise the list would go on following it.
        selectedItem = nullptr;
        letGo();
        pulledOut = onPull(cell, touch);
        return true;
    }
    if (touch.isOver()) {
        selectedItem = nullptr;
        // A way of (8, -8) still counts as a tap, (9, 0) does not. Grey cells can be tapped too,
        // but a cancelled touch is no tap.
        const bool stayed = std::abs(way.x) < tapTolerance && std::abs(way.y) < tapTolerance;
        if (touch.phase == TouchPhase::ended && stayed) onTap(cell);
    }
    return false;
}

}  // namespace vex
