#include "core/level_catalogue.h"
#include "core/ui/widgets.h"
#include "screens/level_grid.h"
#include "screens/screens_fixture.h"

namespace vex {
namespace {

/// The level buttons of a grid of `levels` levels in rows of `columns`, shown as the chooser shows them.
std::vector<Rect> buttonsOf(Menus& menus, int levels, int columns) {
    LevelSet set{.Id = "1", .Columns = columns};
    for (int id = 1; id <= levels; ++id)
        set.Levels.push_back(
            std::make_shared<LevelRecord>(LevelRecord{.Id = std::to_string(id), .setId = "1"}));
    menus.game.vars.devAllLevels = true;
    Group& chooser = menus.engine.stage.addAt<Group>(contentCenter);
    chooser.add<LevelGrid>(menus.game, set, [](const LevelRef&) {});
    std::vector<Rect> buttons;
    for (const Button* button : visible<Button>(chooser)) buttons.push_back(button->contentBounds());
    chooser.removeSelf();
    return buttons;
}

bool onScreen(const Rect& bounds) {
    return bounds.left >= 0 && bounds.top >= 0 && bounds.right <= contentSize.x &&
           bounds.bottom <= contentSize.y;
}

// The catalogue takes up to 8 columns and 4 rows: every button of the largest grid stays on the screen, and
// a ninth column or a fifth row would not.
TEST(LevelGrid, OfTheLargestCatalogueThatLoadsKeepsEveryButtonOnTheScreen) {
    Menus menus;
    const std::vector<Rect> largest = buttonsOf(menus, 32, 8);
    ASSERT_EQ(largest.size(), 32u);
    EXPECT_TRUE(std::ranges::all_of(largest, onScreen));
    EXPECT_FALSE(std::ranges::all_of(buttonsOf(menus, 36, 9), onScreen));
    EXPECT_FALSE(std::ranges::all_of(buttonsOf(menus, 40, 8), onScreen));
}

}  // namespace
}  // namespace vex
