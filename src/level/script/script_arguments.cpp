#include "level/script/script_arguments.h"

#include <optional>

#include <fmt/core.h>

#include "core/ui/help_slides.h"
#include "engine/base/log.h"
#include "level/pawn_table.h"

namespace vex {
namespace {

// As many as a record reads as a number.
constexpr double mostCount = 1e9;

/// What the actions read from their arguments, by action. The spawners' `params` follow below.
constexpr KeyRule actionRules[] = {
    // The level's kill count: the progress bar is measured against it.
    {"SetEnemiesToKillVar", "count", whole(1, mostCount)},
    // A help card that exists, and the event that its close raises.
    {"ShowInfoAboutBug", "imageNumber", whole(1, slidesBugs.size())},
    {"ShowInfoAboutBug", "onClose", words()},
    {"ShowInfoAboutPowerup", "imageNumber", whole(1, slidesPerks.size())},
    {"ShowInfoAboutPowerup", "onClose", words()},
    // The next wave, or several of them between "|".
    {"ActivateSpawner", "onLimitReached", words()},
    {"ActivateSpawner", "params", keys()},
    {"DeactivateSpawner", "params", keys()},
    {"ChangeProperties", "params", keys()},
};

/// What a spawner reads from the `params` that an action merges into its properties. The entries of an
/// IncognitoSpawner's `pawns` are the arguments of a spawner of their own, "pawns" here.
constexpr KeyRule paramRules[] = {
    // Spawns of one activation; 0 for no end.
    {"", "limit", whole(0, mostCount)},
    // A disguised kind without a limit would never let its IncognitoSpawner finish.
    {"pawns", "limit", whole(1, mostCount)},
    // Seconds of the countdown, which takes a frame for each spawn: a delay of 0 spawns on every frame. A
    // `startDelay` of 0 is none, and the first spawn waits `spawnDelay`. Beyond a day a wave would never
    // come while anyone plays.
    {"", "spawnDelay", number(0, 86400)},
    {"", "startDelay", number(0, 86400)},
    // Termites come only out of holes.
    {"", "maxSpawners", whole(1, mostCount)},
    {"", "pawns", keys()},
    {"", "pawn", keys()},
};

bool isSpawnerAction(std::string_view action) {
    return action == "ActivateSpawner" || action == "DeactivateSpawner" || action == "ChangeProperties";
}

/// The pawn of the spawner that an action names: "SmallBug" for "SmallBugSpawner"; every pawn for none.
std::string_view pawnOf(std::string_view spawner) {
    constexpr std::string_view suffix = "Spawner";
    if (spawner.ends_with(suffix)) spawner.remove_suffix(suffix.size());
    return spawner;
}

/// What comes after `head` and a dot in `path`, if `path` starts so.
std::optional<std::string_view> after(std::string_view path, std::string_view head) {
    if (!path.starts_with(head) || path.size() <= head.size() || path[head.size()] != '.')
        return std::nullopt;
    return path.substr(head.size() + 1);
}

const Rule* paramRule(std::string_view path, std::string_view pawn, std::string_view spawner);

/// The arguments of a spawner's action, or of one entry of an IncognitoSpawner's `pawns`.
const Rule* spawnerArgumentRule(std::string_view action, std::string_view path, std::string_view pawn,
                                std::string_view spawner) {
    if (const auto inParams = after(path, "params")) return paramRule(*inParams, pawn, spawner);
    return ruleFor(actionRules, action, path);
}

const Rule* paramRule(std::string_view path, std::string_view pawn, std::string_view spawner) {
    static constexpr Rule record = keys();
    if (const auto inPawn = after(path, "pawn")) return ruleFor(pawnKeyRules(), pawn, *inPawn);
    if (const auto inPawns = after(path, "pawns")) {
        // An entry is named by the disguised kind, and spawns the IncognitoSpawner's own pawn.
        const std::size_t dot = inPawns->find('.');
        if (dot == inPawns->npos) return &record;
        return spawnerArgumentRule("ActivateSpawner", inPawns->substr(dot + 1), "Incognito", "pawns");
    }
    return ruleFor(paramRules, spawner, path);
}

}  // namespace

void checkScriptAction(const LevelAction& action, const Record& pawnTable) {
    if (!isSpawnerAction(action.name)) return;
    const Record pawns = action.arguments.record("params").record("pawns");
    for (const auto& [kind, entry] : pawns.entries()) {
        const auto fail = [&](std::string_view what) {
            throw DataError(
                fmt::format("\"params.pawns.{}\" of the action \"{}\" {}", kind, action.name, what));
        };
        if (!pawnTable.has(kind)) fail("names no pawn that an IncognitoSpawner could disguise");
        if (!pawns.record(kind).record("params").has("limit"))
            fail("needs a \"params.limit\": without one its IncognitoSpawner would never finish");
    }
}

const Rule* scriptArgumentRule(const LevelAction& action, std::string_view path) {
    if (!isSpawnerAction(action.name)) return ruleFor(actionRules, action.name, path);
    return spawnerArgumentRule(action.name, path, pawnOf(action.objectName), "");
}

}  // namespace vex
