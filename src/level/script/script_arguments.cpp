#include "level/script/script_arguments.h"

#include <optional>

#include <fmt/core.h>

#include "engine/base/log.h"
#include "level/spawners/spawner_roster.h"

namespace vex {
namespace {

// As many as a record reads as a number.
constexpr double mostCount = 1e9;
// Beyond a day, a wave would never come while anyone plays.
constexpr double longestDelay = 86400;

/// What a spawner reads from the `params` that an action merges into its properties, as it reads them. The
/// entries of an IncognitoSpawner's `pawns` are the arguments of a spawner of their own.
constexpr KeyRule paramRules[] = {
    // Spawns of one activation; 0 for no end.
    {"", "limit", whole(0, mostCount)},
    // Seconds of the countdown, which takes a frame for each spawn: a delay of 0 spawns on every frame.
    {"", "spawnDelay", number(0, longestDelay)},
    // One that is not a number above 0 is none, and the first spawn waits `spawnDelay`.
    {"", "startDelay", atMostOrNone(longestDelay)},
    // 0 opens no holes, and the countdown's spawns still count.
    {"", "maxSpawners", whole(0, mostCount)},
    {"", "pawns", keys()},
    {"", "pawn", keys()},
    {"", "pawnsConfig", keys()},
};

constexpr Rule record = keys();
constexpr Rule checkedApart = anything();

bool isSpawnerAction(std::string_view action) {
    return action == "ActivateSpawner" || action == "DeactivateSpawner" || action == "ChangeProperties";
}

/// The pawn of the spawner that an action names: "SmallBug" for "SmallBugSpawner".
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

/// The rule of a key of a spawner's `params`, as in "limit" or "pawns.SmallBug.params.limit". What changes a
/// pawn is held apart, to the pawn's rules, by `PawnCheck`: here it takes anything.
const Rule* paramRule(std::string_view path) {
    if (after(path, "pawn") || after(path, "pawnsConfig")) return &checkedApart;
    if (const auto inPawns = after(path, "pawns")) {
        // An entry is named by the disguised kind, and holds the arguments of an action of its own.
        const std::size_t dot = inPawns->find('.');
        if (dot == inPawns->npos) return &record;
        const std::string_view argument = inPawns->substr(dot + 1);
        if (const auto inParams = after(argument, "params")) return paramRule(*inParams);
        return nullptr;
    }
    return ruleFor(paramRules, "", path);
}

/// The kinds of pawn whose spawners an action reaches: the one that it names, or every one.
std::vector<std::string> spawnerKinds(const LevelAction& action, std::vector<std::string> kinds) {
    if (action.objectName.empty()) return kinds;
    const std::string_view named = pawnOf(action.objectName);
    std::erase_if(kinds, [&](const std::string& kind) { return kind != named || action.objectName == kind; });
    return kinds;
}

}  // namespace

const Rule* scriptArgumentRule(const LevelAction& action, std::string_view path) {
    if (!isSpawnerAction(action.name)) return nullptr;
    const auto inParams = after(path, "params");
    if (!inParams) return nullptr;
    if (const auto inPawn = after(*inParams, "pawn"))
        return ruleFor(pawnKeyRules(), pawnOf(action.objectName), *inPawn);
    if (const auto inConfig = after(*inParams, "pawnsConfig")) {
        const std::size_t dot = inConfig->find('.');
        if (dot == inConfig->npos) return &record;
        return ruleFor(pawnKeyRules(), inConfig->substr(0, dot), inConfig->substr(dot + 1));
    }
    return paramRule(*inParams);
}

ScriptCheck::ScriptCheck(PawnCheck& pawns, const Record& pawnTable)
    : pawns(pawns), pawnsConfig(pawnTable), spawnerKeys(SpawnerRoster::pawnKeys(pawns.battlefield())) {
    for (const std::string& kind : spawnerKeys) spawnerPawns[kind] = pawnTable.record(kind);
}

void ScriptCheck::check(const LevelAction& action, const Origin& origin) {
    if (!isSpawnerAction(action.name)) return;
    // A `params` that is not a table is ignored.
    const Record* params = action.arguments["params"].as<Record>();
    if (!params) return;
    const Origin inParams = origin.within("params");
    if (const auto fault = firstFault(*params, {}, paramRule)) inParams.refuse(*fault);

    const std::vector<std::string> kinds = spawnerKinds(action, spawnerKeys);
    if (const Record* changes = (*params)["pawn"].as<Record>()) {
        for (const std::string& kind : kinds) {
            Record& pawn = spawnerPawns[kind];
            const Record changed = pawn.with(*changes);
            pawns.check(changed, kind, pawn, inParams.within("pawn"));
            pawn = changed;
        }
    }
    if (std::ranges::find(kinds, "Incognito") != kinds.end()) checkDisguises(*params, inParams);
}

void ScriptCheck::checkDisguises(const Record& params, const Origin& origin) {
    const Record changes = params.record("pawnsConfig");
    for (const auto& [kind, change] : changes.entries()) {
        const Record* changed = change.as<Record>();
        if (!changed)
            origin.refuse({"pawnsConfig." + kind, fmt::format("must be a record, but is {}", shown(change))});
        const Record pawn = pawnsConfig.record(kind);
        const Record disguise = pawn.with(*changed);
        pawns.check(disguise, kind, pawn, origin.within("pawnsConfig." + kind));
        pawnsConfig.set(kind, disguise);
    }

    const Record entries = params.record("pawns");
    for (const auto& [kind, entry] : entries.entries()) {
        const std::string at = "pawns." + kind;
        if (!pawnsConfig[kind].as<Record>())
            origin.refuse({at, "names no pawn that an IncognitoSpawner could disguise"});
        const Record arguments = entry.as<Record>() ? *entry.as<Record>() : Record();
        if (!arguments.record("params").has("limit"))
            origin.refuse(
                {at, "needs a \"params.limit\": without one its IncognitoSpawner would never finish"});

        // A kind that no spawner makes is held to what a bug needs only where a mask disguises it.
        const Record disguise = pawnsConfig.record(kind);
        pawns.check(disguise, kind, disguise, origin.within(at));
        Record masked = spawnerPawns["Incognito"];
        masked.set("properties", masked.record("properties").set("pawn", disguise));
        if (const Record* changes = arguments.record("params")["pawn"].as<Record>())
            pawns.check(masked.with(*changes), "Incognito", masked, origin.within(at + ".params.pawn"));
    }
}

}  // namespace vex
