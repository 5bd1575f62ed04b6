#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "autoplay/runs.h"
#include "engine/base/files.h"

namespace vex::autoplay {

/// One value written over what the game ships: into a table file, or into an action of a level script.
struct TableChange {
    std::string file;  ///< under the resources, as "config/pawns-config-iphone.xml" or "levels/level_46.xml"
    std::string item;  ///< the item of a table, or the spawner that the action of a script addresses
    std::string
        path;  ///< as "properties.speed"; in a script, within the action's arguments, as "params.limit"
    std::string value;
    int action = 0;  ///< in a script: the action's place among all the actions of the script, from 1

    /// "SmallBug properties.speed=38", "level_46.xml action 12 TermiteSpawner params.limit=3"
    std::string toString() const;
};

/// Whether the bites and the blasts of the bugs keep their shipped damage in the changes of this seed. A
/// random bite takes the food within seconds; on every other seed the levels last long enough for the other
/// values to be played.
bool keepsShippedDamage(std::uint64_t seed);

/// The narrower range, least and most, within which the random values of a key stay where the key's own range
/// reaches values with which a level would outlast a run, as "properties.health" or a carried pawn's
/// "properties.larva.properties.health"; none where the key's own range holds.
std::optional<std::pair<double, double>> narrowedRange(std::string_view path);

/// For each key that the pawn and power-up tables declare, in each item that the rule covers, a value that
/// the rule allows: often one of its ends, often near the shipped value, else anywhere in the range.
std::vector<TableChange> randomTableChanges(std::uint64_t seed);

/// Values that the script's rules allow, written into some of the actions of the level's script: the
/// arguments of a spawner (its limit, its delays, its termite holes, and those of each kind that an
/// IncognitoSpawner disguises), keys of the pawn that an action gives its spawner (and of the pawns that it
/// carries), and keys of the pawn table that an IncognitoSpawner takes its disguised kinds from. A limit or
/// a delay stays within what lets the level end in a run's time.
std::vector<TableChange> randomScriptChanges(std::uint64_t seed, int level);

/// The script of a story level, or of survival, under the resources: "levels/level_46.xml".
std::string scriptOf(int level);

/// A copy of the game's resources in which the table files and the level scripts hold these changes over
/// the shipped values.
class TableCopy {
public:
    explicit TableCopy(std::span<const TableChange> changes);

    const Path& resources() const { return folder.path(); }

private:
    TemporaryDirectory folder;
};

/// "SmallBug properties.speed=38, PowerMine properties.price=0"
std::string describe(std::span<const TableChange> changes);

/// Whether a message that stopped the game at the start of a level names a table or a script: the changes
/// were turned down, as they should be when a value does not go with another (a body that could never meet
/// the food, say). No finding, but the game doing its part.
bool isRefusal(std::string_view message);

/// Levels that together bring in every kind of bug, with survival first.
std::vector<int> levelsOfEveryBug();

/// Who plays the level at this place among a seed's levels when no player is named: by turns the human, who
/// buys every power-up, and the expert, who lasts the longest.
PlayerKind randomTablesPlayer(std::uint64_t seed, std::size_t place);

/// For each of `count` table seeds from `firstSeed`, plays each level on random tables and on random values
/// in its script, each in a process of its own, with `player` or by turns as above. A level that ends the
/// game before its result, or never ends, is told in one line with the seed, the level, the player and the
/// fewest changes that still make it fail. Every player is given plenty of juice, so that prices within reach
/// can be paid. Returns the number of failures.
int playOnRandomTables(std::uint64_t firstSeed, int count, const std::vector<int>& levels,
                       std::optional<PlayerKind> player, RunOptions options);

}  // namespace vex::autoplay
