#include "level/script/script_arguments.h"

#include <optional>

#include <fmt/core.h>

#include "engine/base/log.h"
#include "level/spawners/spawner_roster.h"

namespace vex {
namespace {

/// What a spawner reads from the `params` that an action merges into its properties, as it reads them: each
/// is compared or counted down as it is given, whatever the number. The entries of an IncognitoSpawner's
/// `pawns` are the arguments of a spawner of their own.
constexpr KeyRule paramRules[] = {
    // Spawns of one activation, compared with those made: 0 for no end, below 0 for no spawn and no end.
    {"", "limit", anyNumber()},
    // Seconds of the countdown, which takes a frame for each spawn: at or below 0, a spawn on every frame.
    {"", "spawnDelay", anyNumber()},
    // One that is not a number above 0 is none, and the first spawn waits `spawnDelay`.
    {"", "startDelay", Rule{.otherwiseNone = true}},
    // Compared with the holes opened: at or below 0 no hole opens, and the countdown's spawns still count.
    {"", "maxSpawners", anyNumber()},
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

/// The rule of a path of a spawner's `params`, as in "limit", "pawns.SmallBug.params.limit" or
/// "pawn.properties.speed", where the spawner makes pawns of `kind`. An entry of an IncognitoSpawner's
/// `pawns` holds the arguments of a spawner of the mask's own pawn.
const Rule* paramRule(std::string_view kind, std::string_view path) {
    if (const auto inPawn = after(path, "pawn")) return ruleFor(pawnKeyRules(), kind, *inPawn);
    if (const auto inConfig = after(path, "pawnsConfig")) {
        const std::size_t dot = inConfig->find('.');
        if (dot == inConfig->npos) return &record;  // an entry names a whole pawn
        return ruleFor(pawnKeyRules(), inConfig->substr(0, dot), inConfig->substr(dot + 1));
    }
    if (const auto inPawns = after(path, "pawns")) {
        const std::size_t dot = inPawns->find('.');
        if (dot == inPawns->npos) return &record;
        if (const auto inParams = after(inPawns->substr(dot + 1), "params"))
            return paramRule("Incognito", *inParams);
        return nullptr;
    }
    return ruleFor(paramRules, "", path);
}

/// Whether a path of a spawner's `params` lies within a pawn that it changes.
bool changesAPawn(std::string_view path) {
    if (after(path, "pawn")) return true;
    if (const auto inConfig = after(path, "pawnsConfig")) return inConfig->find('.') != inConfig->npos;
    if (const auto inPawns = after(path, "pawns")) {
        const std::size_t dot = inPawns->find('.');
        if (dot == inPawns->npos) return false;
        const auto inParams = after(inPawns->substr(dot + 1), "params");
        return inParams && changesAPawn(*inParams);
    }
    return false;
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
    return paramRule(pawnOf(action.objectName), *inParams);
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
    // What changes a pawn is held apart, below, by the pawn's own check: to its rules, and to what its kind
    // needs of the whole record.
    const auto ruleAt = [&](std::string_view path) -> const Rule* {
        if (changesAPawn(path)) return &checkedApart;
        return scriptArgumentRule(action, fmt::format("params.{}", path));
    };
    if (const auto fault = firstFault(*params, {}, ruleAt)) inParams.refuse(*fault);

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
