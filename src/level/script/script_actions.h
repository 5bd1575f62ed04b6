#pragma once

#include "level/script/level_logic.h"

namespace vex {

class LevelController;

/// What the actions of a script work on.
struct ScriptTargets {
    Scene& scene;
    LevelController& controller;
};

/// Looks the action up among those that a script may name and runs it. Throws a DataError if it is none.
///
/// No action raises one of the script's events before it returns, so a script cannot recurse.
void runScriptAction(const ScriptTargets& targets, const LevelAction& action);

}  // namespace vex
