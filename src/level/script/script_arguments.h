#pragma once

#include <string_view>

#include "core/key_rules.h"
#include "level/script/level_logic.h"

namespace vex {

/// The rule that the argument at `path` of the action, as in "params.limit", is held to when the script
/// loads; null where the action reads nothing. A spawner's `params.pawn` is held to the rules of its pawn.
const Rule* scriptArgumentRule(const LevelAction& action, std::string_view path);

/// Refuses, with a DataError, a spawner's action whose `params.pawns` names a kind that `pawnTable` lacks,
/// or gives one without a limit: an IncognitoSpawner could not disguise it, or would never finish.
void checkScriptAction(const LevelAction& action, const Record& pawnTable);

}  // namespace vex
