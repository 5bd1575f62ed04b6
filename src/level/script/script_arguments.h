#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/config_loader.h"
#include "core/key_rules.h"
#include "level/pawn_table.h"
#include "level/script/level_logic.h"

namespace vex {

/// The rule that the argument at `path` of the action, as in "params.limit", is held to when the script
/// loads; null where the action reads nothing, or its handler takes any value in its own way. A spawner's
/// `params.pawn` is held to the rules of its pawn, and `params.pawnsConfig.SmallBug` to those of the
/// SmallBug: `ScriptCheck` takes these from here, and leaves what changes a pawn to `PawnCheck`, which holds
/// it to the same rules.
const Rule* scriptArgumentRule(const LevelAction& action, std::string_view path);

/// Holds a script's actions, as they load in the order of the text, to what the game can take: the arguments
/// that a spawner reads, and each pawn that a spawner will make as the script changes it, through the same
/// check as the pawn table. Other actions take what they are given, and their handlers test what they use.
class ScriptCheck {
public:
    /// `pawnTable` is what each named spawner starts with.
    ScriptCheck(PawnCheck& pawns, const Record& pawnTable);

    /// Refuses through `origin`, which points at the action's element.
    void check(const LevelAction& action, const Origin& origin);

private:
    void checkDisguises(const Record& params, const Origin& origin);

    PawnCheck& pawns;
    /// The pawn of each named spawner, as the actions so far have changed it.
    std::map<std::string, Record, std::less<>> spawnerPawns;
    /// The kinds that an IncognitoSpawner disguises its bugs as, as the actions so far have changed them.
    Record pawnsConfig;
    std::vector<std::string> spawnerKeys;  ///< of every spawner of the roster, in its order
};

}  // namespace vex
