#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/record.h"
#include "level/panel/kinetic_list.h"

namespace vex {

class Game;

/// One power-up in the panel: its icon and price, in colour while it can be bought and grey otherwise.
class PowerupCell : public Group {
public:
    PowerupCell(Game& game, Record config);

    const Record config;
    const std::string id;  ///< the power-up's class name

    bool isEnabled() const { return enabledLook.isVisible; }
    void setEnabled(bool enabled);

    /// The cell's centre on the screen, or beside it if the list is scrolled that far.
    Vec2 screenPosition() const { return localToContent({}); }

private:
    Group& enabledLook;
    Group& disabledLook;
};

/// The row of cells. It tells a tap from a sideways scroll and from a pull downward, for one finger at a
/// time.
class PowerupList : public KineticList {
public:
    /// The cells are centred on the list's x axis.
    PowerupList(Game& game, Rect area);

    std::function<void(const PowerupCell&)> onTap;

    /// Gives what has taken over the finger. The cells ignore touches for as long as that lives.
    std::function<DisplayObject&(const PowerupCell&, const TouchEvent&)> onPull;

    void addItem(Record config);
    const std::vector<PowerupCell*>& listItems() const { return cells; }

private:
    bool hasSelectedItem() const override { return selectedItem != nullptr; }
    bool touchCell(PowerupCell& cell, const TouchEvent& touch);

    Game& game;
    std::vector<PowerupCell*> cells;
    PowerupCell* selectedItem = nullptr;
    Handle<DisplayObject> pulledOut;
};

}  // namespace vex
