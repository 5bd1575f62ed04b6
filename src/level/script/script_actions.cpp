/*
 * Carries out a script's action by table lookup: the object type selects a runner, and the runner
 * selects a method by the action's name and calls it with the arguments. An unknown type or name
 * throws a `DataError`, to which `LevelLogic::run` adds the place in the script.
 */
#include "level/script/script_actions.h"

#include <algorithm>

#include "engine/base/log.h"
#include "level/level_controller.h"
#include "level/spawners/incognito_spawner.h"
#include "level/spawners/termite_spawner.h"

namespace vex {
namespace {

template <class Target>
struct Operation {
    std::string_view name;
    void (Target::*call)(const Record& arguments);
};

constexpr Operation<LevelController> controllerOperations[] = {
    {"SetEnemiesToKillVar", &LevelController::SetEnemiesToKillVar},
    {"ShowInfoAboutBug", &LevelController::ShowInfoAboutBug},
    {"ShowInfoAboutPowerup", &LevelController::ShowInfoAboutPowerup},
    {"PauseGame", &LevelController::PauseGame},
    {"ResumeGame", &LevelController::ResumeGame},
};

// One table serves all the spawner types below, so an operation added here is open to each of
// them.
constexpr Operation<Spawner> spawnerOperations[] = {
    {"ActivateSpawner", &Spawner::ActivateSpawner},
    {"DeactivateSpawner", &Spawner::DeactivateSpawner},
    {"ChangeProperties", &Spawner::ChangeProperties},
};

template <class Target, std::size_t count>
auto lookUp(const Operation<Target> (&operations)[count], const LevelAction& action) {
    // The match is exact, including upper and lower case.
    const auto found = std::ranges::find(operations, action.name, &Operation<Target>::name);
    if (found == std::end(operations))
        throw DataError("Could not find " + action.name + " in instance of " + action.objectType);
    return found->call;
}

void runOnController(const ScriptTargets& targets, const LevelAction& action) {
    // `objectName` plays no part here, as there is one controller.
    std::invoke(lookUp(controllerOperations, action), targets.controller, action.arguments);
}

template <class Class>
void runOnSpawners(const ScriptTargets& targets, const LevelAction& action) {
    // Looked up before the spawners are visited, so an unknown operation is reported even when
    // there is none to run it on.
    const auto call = lookUp(spawnerOperations, action);
    targets.scene.apply<Class>([&](Spawner& spawner) {
        // An empty name reaches all spawners of the class. A name reaches each one that bears it,
        // and a name that none bears passes without an error.
        if (action.objectName.empty() || action.objectName == spawner.name)
            std::invoke(call, spawner, action.arguments);
    });
}

struct ObjectType {
    std::string_view name;
    void (*run)(const ScriptTargets&, const LevelAction&);
};

// The names that a script may give as `objectType`. A spawner class needs a row of its own to be
// addressed by its own name.
constexpr ObjectType objectTypes[] = {
    {"LevelController", runOnController},
    {"Spawner", runOnSpawners<Spawner>},
    {"FlySpawner", runOnSpawners<FlySpawner>},
    {"TermiteSpawner", runOnSpawners<TermiteSpawner>},
    {"IncognitoSpawner", runOnSpawners<IncognitoSpawner>},
};

}  // namespace

void runScriptAction(const ScriptTargets& targets, const LevelAction& action) {
    const auto type = std::ranges::find(objectTypes, action.objectType, &ObjectType::name);
    if (type == std::end(objectTypes))
        throw DataError("Object type '" + action.objectType + "' does not exists!");
    type->run(targets, action);
}

}  // namespace vex
