/*
 * Lays out the levels of one set in reading order and decides for each cell whether it can be
 * played. A single pass carries the passed state of one level into the next cell, so the order of
 * the set's levels is also the order in which they open. An open cell gets a button that hands its
 * level to the caller's callback, a closed one only dimmed pictures, and both get a row of stars.
 */
#include "screens/level_grid.h"

#include "core/ui/level_grid_layout.h"
#include "core/ui/widgets.h"
#include "screens/style.h"

namespace vex {
namespace {

constexpr Vec2 cellSize = LevelGridLayout::cellSize;
constexpr float firstRow = LevelGridLayout::firstRow;
constexpr Vec2 buttonSize = LevelGridLayout::buttonSize;
constexpr float tilt = LevelGridLayout::tilt;

void addLock(Group& cell) {
    cell.add<Image>(uiImage("btn_level.png"), buttonSize).alpha = 0.3f;
    cell.add<Image>(uiImage("lock.png"), Vec2{25, 25}).alpha = 0.6f;
}

void addButton(Game& game, Group& cell, const LevelRecord& level, std::function<void()> onRelease) {
    cell.add<Button>(game, ButtonParams{.id = "level" + level.setId + "-" + level.Id,
                                        .defaultSrc = uiImage("btn_level.png"),
                                        .overSrc = uiImage("btn_level_over.png"),
                                        .defaultSize = buttonSize,
                                        .text = level.Name,
                                        .font = displayFont,
                                        .size = 25,
                                        .textOverColor = pressedTextColor,
                                        .emboss = -1,
                                        .maxTextWidth = 40,
                                        .onRelease = std::move(onRelease)});
}

// Stars stand 16 apart around the middle one, at x -16, 0 and 16 before the row's own scale. With
// `stars` 2, the first two are lit and the third is not.
void addStars(Group& cell, int stars) {
    Group& row = cell.addAt<Group>({0, LevelGridLayout::starsRow});
    row.setScale(LevelGridLayout::starsScale);
    // The middle one comes last: when lit it is the largest, and overlaps the others.
    for (const int star : {1, 3, 2}) {
        const bool isLit = stars >= star;
        Image& image = row.addAt<Image>({16.0f * (star - 2), 0}, starImage(isLit),
                                        Vec2{LevelGridLayout::starSize, LevelGridLayout::starSize});
        if (star != 2 || !isLit) image.setScale(0.7f);
    }
}

}  // namespace

LevelGrid::LevelGrid(Game& game, const LevelSet& set, const std::function<void(const LevelRef&)>& onChosen)
    : Group(game.engine) {
    // A set shorter than one row is centred by its own width: 3 levels in 5 columns start one cell
    // left of the centre, not two.
    const int usedColumns = std::min<int>(set.Columns, set.Levels.size());
    position = {-cellSize.x * (usedColumns - 1) / 2, firstRow};

    bool followsPassed = true;
    for (int index = 0; const LevelRef& level : set.Levels) {
        // The column must be taken before `index++` in the next line. With 5 columns, index 7
        // gives column 2, row 1.
        const int column = index % set.Columns;
        const int row = index++ / set.Columns;
        Group& cell = addAt<Group>({cellSize.x * column, cellSize.y * row});
        cell.rotation = (column + row) % 2 == 1 ? tilt : -tilt;

        const LevelResult& result = game.user_data.levels_data[set.Id][level->Id];
        const bool isOpen =
            followsPassed || result.passed || idNumber(level->Id) <= 0 || game.vars.devAllLevels;
        if (isOpen) {
            // Copies of the callback and the level reference are captured, because the button
            // outlives this loop and perhaps the caller's function object.
            addButton(game, cell, *level, [onChosen, level] { onChosen(level); });
        } else {
            addLock(cell);
        }
        addStars(cell, isOpen ? result.stars : 0);
        // Takes `passed`, not `isOpen`: a level opened by `devAllLevels` or by its number does not
        // open the one after it.
        followsPassed = result.passed;
    }
}

}  // namespace vex
