#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/runs.h"
#include "engine/base/files.h"

namespace vex::autoplay {

/// One value written into a table file over what the game ships.
struct TableChange {
    std::string file;  ///< under the resources, as "config/pawns-config-iphone.xml"
    std::string item;
    std::string path;  ///< as "properties.speed"
    std::string value;

    /// "SmallBug properties.speed=38"
    std::string toString() const;
};

/// For each key that the pawn and power-up tables declare, in each item that the rule covers, a value that
/// the rule allows: often one of its ends, often near the shipped value, else anywhere in the range.
std::vector<TableChange> randomTableChanges(std::uint64_t seed);

/// A copy of the game's resources in which the table files hold these changes over the shipped values.
class TableCopy {
public:
    explicit TableCopy(std::span<const TableChange> changes);

    const Path& resources() const { return folder.path(); }

private:
    TemporaryDirectory folder;
};

/// "SmallBug properties.speed=38, PowerMine properties.price=0"
std::string describe(std::span<const TableChange> changes);

/// Whether the tables were turned down at the start, as they should be when a value does not go with another
/// (a body that could never meet the food, say): no finding, but the game doing its part.
bool isTableRefusal(std::string_view message);

/// What a player on random tables has to spend, so that prices within reach can be paid.
inline constexpr Amount savedUpJuice = 20000;

/// Levels that together bring in every kind of bug, with survival first.
std::vector<int> levelsOfEveryBug();

/// For each of `count` table seeds from `firstSeed`, plays each level on random tables, each in a process of
/// its own. A level that ends the game before its result, or never ends, is told in one line with the seed,
/// the level and the fewest changes that still make it fail. Every player is given plenty of juice, so that
/// prices within reach can be paid. Returns the number of failures.
int playOnRandomTables(std::uint64_t firstSeed, int count, const std::vector<int>& levels,
                       RunOptions options);

}  // namespace vex::autoplay
