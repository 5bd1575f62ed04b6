#include "core/level_catalogue.h"
#include "core/ui/popup.h"
#include "core/ui/widgets.h"
#include "engine/base/log.h"
#include "screens/level_grid.h"
#include "screens/screens_fixture.h"

namespace vex {
namespace {

struct Grid {
    std::vector<Rect> buttons;
    std::vector<Rect> cells;  ///< each button with its stars
    Rect panel;               ///< the fill of the chooser's pop-up
};

/// The level buttons of a grid of `levels` levels in rows of `columns`, shown as the chooser shows them: on
/// the wide pop-up in the middle of the screen.
Grid gridOf(Menus& menus, int levels, int columns) {
    LevelSet set{.Id = "1", .Columns = columns};
    for (int id = 1; id <= levels; ++id)
        set.Levels.push_back(
            std::make_shared<LevelRecord>(LevelRecord{.Id = std::to_string(id), .setId = "1"}));
    menus.game.vars.devAllLevels = true;
    Group& chooser = menus.engine.stage.addAt<Group>(contentCenter);
    const Group& background = popupBgWide(menus.game, chooser, Color{0, 0, 0});
    const LevelGrid& grid = chooser.add<LevelGrid>(menus.game, set, [](const LevelRef&) {});
    Grid shown{.panel = background.children().front()->contentBounds()};
    for (const Button* button : visible<Button>(chooser)) shown.buttons.push_back(button->contentBounds());
    for (const auto& cell : grid.children()) shown.cells.push_back(cell->contentBounds());
    chooser.removeSelf();
    return shown;
}

bool onScreen(const Rect& bounds) {
    return bounds.left >= 0 && bounds.top >= 0 && bounds.right <= contentSize.x &&
           bounds.bottom <= contentSize.y;
}

bool fits(const Grid& grid) {
    const auto onPanel = [&](const Rect& cell) {
        return cell.top >= grid.panel.top && cell.bottom <= grid.panel.bottom;
    };
    return std::ranges::all_of(grid.buttons, onScreen) && std::ranges::all_of(grid.cells, onPanel);
}

// The catalogue takes up to 8 columns and 3 rows: every button of the largest grid stays on the screen, and
// its stars on the panel; a ninth column would leave the screen, and a fourth row would lie over the menu's
// bar below the panel, with its stars cut by the screen's edge.
TEST(LevelGrid, OfTheLargestCatalogueThatLoadsFitsItsPanel) {
    Menus menus;
    const Grid largest = gridOf(menus, 24, 8);
    ASSERT_EQ(largest.buttons.size(), 24u);
    ASSERT_EQ(largest.cells.size(), 24u);
    EXPECT_TRUE(fits(largest));
    EXPECT_TRUE(fits(gridOf(menus, 18, 6))) << "as shipped";
    EXPECT_FALSE(fits(gridOf(menus, 27, 9)));
    EXPECT_FALSE(fits(gridOf(menus, 32, 8)));
    EXPECT_FALSE(fits(gridOf(menus, 18, 5)));
}

// Whatever the catalogue takes, the grid fits; one column fewer than the least it takes would not.
TEST(LevelGrid, FitsItsPanelWithEveryColumnsThatTheCatalogueTakes) {
    Menus menus;
    for (int levels = 1; levels <= 24; ++levels) {
        for (int columns = 1; columns <= 10; ++columns) {
            std::string text =
                "<LevelSets><LevelSet Id='1' Columns='" + std::to_string(columns) + "'><Levels>";
            for (int id = 1; id <= levels; ++id)
                text += "<Level Id='" + std::to_string(id) + "' File='l.xml'/>";
            text += "</Levels></LevelSet></LevelSets>";
            bool loads = true;
            try {
                parseLevelCatalogue(text, "levels/levels.xml");
            } catch (const DataError&) {
                loads = false;
            }
            EXPECT_EQ(loads, fits(gridOf(menus, levels, columns))) << levels << " levels in " << columns;
        }
    }
}

}  // namespace
}  // namespace vex
