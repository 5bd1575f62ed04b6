#include "autoplay/random_tables.h"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "assets/xml.h"
#include "core/config_loader.h"
#include "core/utils.h"
#include "engine/base/random.h"
#include "level/pawn_table.h"
#include "level/powerup_table.h"
#include "level/script/script_arguments.h"

namespace vex::autoplay {
namespace {

struct Table {
    const char* file;
    KeyRules rules;
};

std::array<Table, 2> tables() {
    return {{{pawnsConfigFile, pawnKeyRules()}, {powerupsConfigFile, powerupKeyRules()}}};
}

/// The element at `path` under the item, or an empty node.
pugi::xml_node find(pugi::xml_node item, std::string_view path) {
    for (const std::string& key : utils::split(path, '.')) item = item.child(key.c_str());
    return item;
}

pugi::xml_node findOrAdd(pugi::xml_node item, std::string_view path) {
    for (const std::string& key : utils::split(path, '.')) {
        pugi::xml_node child = item.child(key.c_str());
        item = child ? child : item.append_child(key.c_str());
    }
    return item;
}

pugi::xml_node findItem(const XmlFile& file, std::string_view name) {
    return file.root().find_child_by_attribute("item", "name", std::string(name).c_str());
}

XmlFile readShipped(const char* file) {
    const Path path = findResourceDirectory() / file;
    errno = 0;
    const std::optional<std::string> text = readFile(path);
    if (!text) throw cannotRead(path.string(), errno);
    return XmlFile(*text, file);
}

/// A value that the rule allows, as a file would write it.
class ValueMaker {
public:
    explicit ValueMaker(std::uint64_t seed) : random(seed) {}

    /// `least` and `most` narrow the rule's range further, where its ends would only make a level longer.
    std::optional<std::string> make(const Rule& rule, std::optional<double> shipped,
                                    double narrowLeast = -HUGE_VAL, double narrowMost = HUGE_VAL) {
        switch (rule.kind) {
            case Rule::Kind::truth: return random.between(0, 1) || !rule.allows(false) ? "true" : "false";
            // No word can be made up that the game would know, and a record or a key left out holds no value.
            case Rule::Kind::text:
            case Rule::Kind::record:
            case Rule::Kind::none:
            case Rule::Kind::any: return std::nullopt;
            case Rule::Kind::number:
            case Rule::Kind::whole: break;
        }
        const bool whole = rule.kind == Rule::Kind::whole;
        // Where a range has no end, as far as anyone would write.
        constexpr double farthest = 1e9;
        double least = std::max(rule.lowest(), -farthest);
        double most = std::min(rule.most, farthest);
        if (whole) {
            least = std::ceil(least);
            most = std::floor(most);
        }
        least = std::max(least, narrowLeast);
        most = std::min(most, narrowMost);
        if (least > most) return std::nullopt;
        double value = pick(least, most, shipped);
        if (whole) value = std::round(value);
        value = std::clamp(value, least, most);
        return fmt::format("{}", value);
    }

private:
    double pick(double least, double most, std::optional<double> shipped) {
        switch (random.between(1, 10)) {
            case 1: return least;
            case 2: return most;
            case 3:
            case 4:
            case 5:
            case 6:
                if (shipped && std::isfinite(*shipped) && *shipped != 0)
                    return *shipped * std::exp2(random.real(-2, 2));
                [[fallthrough]];
            default: return anywhere(least, most);
        }
    }

    /// Evenly over a narrow range; over a wide one, evenly over the orders of magnitude.
    double anywhere(double least, double most) {
        if (most - least <= 1e6) return random.real(least, most);
        const bool negative = most <= 0 || (least < 0 && random.between(0, 1) == 0);
        const double far = negative ? -least : most;
        const double near = std::max(negative ? std::max(-most, 0.0) : std::max(least, 0.0), 1e-6);
        const double size = std::exp(random.real(std::log(near), std::log(far)));
        return negative ? -size : size;
    }

    Random random;
};

/// Keys whose random values end a level within seconds: a bite or a blast of many times the food's health.
bool takesTheFood(std::string_view path) {
    return path == "damage" || path.ends_with(".damage");
}

/// Where a key takes values with which a level lasts longer than a run, or ends only for a player who plays
/// on far longer: the random values stay within these.
struct Narrowing {
    std::string_view key;  // the last part of a path, as "properties.health" is of a carried pawn's
    double least;
    double most;
};

constexpr Narrowing narrowings[] = {
    // Bugs that taps kill within a run: a bug that no one kills never bites if it flies or stands still.
    {"properties.health", 1, 20'000},
    {"properties.damage", 0, HUGE_VAL},
    {"properties.explosion.damage", 0, HUGE_VAL},
    {"properties.damageSpeed", 0, HUGE_VAL},
    // Waits after which a bug can be hurt again, or walks on.
    {"properties.trackDelay", 0, 10},
    {"properties.tapHitDuration", 0, 10},
    {"properties.crashDuration", 0, 10},
    // Turns and jumps, each with a wait, and slides that a bug walks back from.
    {"properties.minTurns", 0, 20},
    {"properties.maxTurns", 0, 20},
    {"properties.minJumps", 0, 20},
    {"properties.maxJumps", 0, 20},
    {"properties.slideLenMin", 0, 480},
    {"properties.slideLenMax", 0, 480},
    {"properties.poisonAssimilation", 0, 1},
    // Paces and turns with which a bug comes to the food within a run, and waits, hatches, delays and
    // offsets that it gets through or back from within one.
    {"properties.speed", 5, 3000},
    {"properties.rotationSpeed", 5, 3600},
    {"properties.walkSpeed", 5, 3000},
    {"properties.walkRotationSpeed", 5, 3600},
    {"properties.circularSpeed", 0.1, 20},
    {"properties.rotationDuration", 0.01, 10},
    {"properties.minTurnDuration", 0.001, 10},
    {"properties.maxTurnDuration", 0.001, 10},
    {"properties.minUndergroundTurnDuration", 0.001, 10},
    {"properties.maxUndergroundTurnDuration", 0.001, 10},
    {"properties.minTurnTime", 0.001, 10},
    {"properties.maxTurnTime", 0.001, 10},
    {"properties.bornTimeMin", 1, 60},
    {"properties.bornTimeMax", 1, 60},
    {"properties.spawnDelay", 0.1, 10},
    {"properties.spawnOffset", 0, 240},
    {"properties.trackOffset", 0, 240},
    {"properties.digOutOffset", 0, 240},
    {"properties.spawnRadius", 0, 240},
    {"properties.dieSpawnRadius", 0, 240},
    {"properties.eggBornOffset", 0, 240},
    {"properties.developDistance", 0, 1000},
    // Bodies and blasts that knock bugs no farther than the shipped ones, and effects within the screen.
    {"physicBody.friction", 0, 10},
    {"physicBody.bounce", 0, 1},
    {"properties.explosion.force", 0, 100'000},
    {"properties.explosion.scale", 0.1, 10},
    {"properties.iceExplosion.scale", 0.1, 10},
    {"properties.electricHit.scale", 0.1, 10},
    {"properties.fireHit.scale", 0.1, 10},
    // Power-ups that end within two minutes: one of a ttl at or below 0 stands for the rest of the level,
    // and a shield that stands that long can hold the bugs off for longer than a run.
    {"properties.ttl", 0.1, 120},
    // Targets near the food, which a bug aimed there reaches.
    {"properties.targetX", contentCenter.x - 20, contentCenter.x + 20},
    {"properties.targetY", contentCenter.y - 20, contentCenter.y + 20},
};

}  // namespace

std::optional<std::pair<double, double>> narrowedRange(std::string_view path) {
    for (const Narrowing& narrowing : narrowings) {
        if (path == narrowing.key ||
            (path.ends_with(narrowing.key) && path[path.size() - narrowing.key.size() - 1] == '.'))
            return std::pair{narrowing.least, narrowing.most};
    }
    return std::nullopt;
}

namespace {

/// A value for `path` that its rule allows, within its narrowing, if it has one.
std::optional<std::string> makeFor(ValueMaker& maker, std::string_view path, const Rule& rule,
                                   std::optional<double> shipped) {
    if (const auto narrowed = narrowedRange(path))
        return maker.make(rule, shipped, narrowed->first, narrowed->second);
    return maker.make(rule, shipped);
}

}  // namespace

std::string describe(std::span<const TableChange> changes) {
    std::vector<std::string> each;
    for (const TableChange& change : changes) each.push_back(change.toString());
    return fmt::format("{}", fmt::join(each, ", "));
}

namespace {

std::string shortened(const std::string& message) {
    return message.size() <= 200 ? message : message.substr(0, 200) + "...";
}

std::string levelName(int level) {
    return level == survival ? "survival" : std::to_string(level);
}

const char* playerName(PlayerKind player) {
    return std::array{"idle", "expert", "human", "chaos"}[static_cast<int>(player)];
}

bool isScript(std::string_view file) {
    return file.starts_with("levels/");
}

/// How a level went in a process of its own.
enum class Ending { played, neverEnded, failed, refused };

struct Outcome {
    Ending ending = Ending::played;
    std::string message;  ///< what ended the game, if it said

    /// The same ending, with the same message but for the lines of the scripts, which move as values come
    /// and go.
    bool isLike(const Outcome& other) const {
        static const std::regex line(R"(\.xml:\d+)");
        return ending == other.ending &&
               std::regex_replace(message, line, ".xml") == std::regex_replace(other.message, line, ".xml");
    }
};

/// The actions of a script in the order that the game reads them, which is how a change names its action.
std::vector<pugi::xml_node> actionsOf(pugi::xml_node root) {
    std::vector<pugi::xml_node> actions;
    for (const pugi::xml_node event : root.children("Event")) {
        for (const pugi::xml_node action : event.children("Action")) actions.push_back(action);
    }
    return actions;
}

/// The text of a script with the changes that concern it.
std::string changedScript(const std::string& file, std::span<const TableChange> changes) {
    const Path path = findResourceDirectory() / file;
    pugi::xml_document document;
    const pugi::xml_parse_result read = document.load_file(
        path.c_str(), pugi::parse_default | pugi::parse_comments | pugi::parse_declaration);
    if (!read) throw std::runtime_error(fmt::format("cannot read {}: {}", path.string(), read.description()));
    const std::vector<pugi::xml_node> actions = actionsOf(document.document_element());
    for (const TableChange& change : changes) {
        if (change.file != file) continue;
        if (change.action < 1 || change.action > static_cast<int>(actions.size()))
            throw std::runtime_error(fmt::format("{} has no action {}", file, change.action));
        findOrAdd(actions[change.action - 1], change.path).text().set(change.value.c_str());
    }
    std::ostringstream text;
    document.save(text);
    return text.str();
}

}  // namespace

bool isRefusal(std::string_view message) {
    return isScript(message) ||
           std::ranges::any_of(tables(), [&](const Table& table) { return message.starts_with(table.file); });
}

namespace {

Outcome playApart(int level, RunOptions options, bool quietly) {
    std::cout.flush();
    std::cerr.flush();
    int pipe[2];
    if (::pipe(pipe) != 0) throw std::runtime_error("cannot make a pipe for the level");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start a process for the level");
    if (child == 0) {
        ::close(pipe[0]);
        if (quietly) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
        }
        bool started = false;
        options.onPlay = [&] { started = true; };
        int code = 1;
        try {
            const Report report = playLevel(level, options);
            std::cout << report.toJson() << std::endl;
            code = report.result == Result::stuck ? 3 : 0;
        } catch (const std::exception& error) {
            const std::string_view message = error.what();
            const bool refused = !started && isRefusal(message);
            if (!quietly && !refused) std::cerr << "vexbane-autoplay: error: " << message << std::endl;
            code = refused ? 4 : 1;
            [[maybe_unused]] const auto written = ::write(pipe[1], message.data(), message.size());
        }
        ::close(pipe[1]);
        std::exit(code);  // the sanitizers look for leaks on the way out
    }
    ::close(pipe[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        outcome.message.append(buffer, got);
    ::close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.ending = code == 0   ? Ending::played
                     : code == 3 ? Ending::neverEnded
                     : code == 4 ? Ending::refused
                                 : Ending::failed;
    return outcome;
}

Outcome playWith(std::span<const TableChange> changes, int level, RunOptions options, bool quietly) {
    const TableCopy copy(changes);
    options.resources = copy.resources();
    return playApart(level, options, quietly);
}

/// The item and the key that a table's refusal names: `file:line: "key" of the item "item" ...`.
std::optional<std::pair<std::string, std::string>> refusedKey(const std::string& message) {
    const std::size_t keyStart = message.find('"');
    const std::size_t keyEnd = message.find('"', keyStart + 1);
    const std::size_t itemStart = message.find("of the item \"", keyEnd);
    if (keyStart == std::string::npos || keyEnd == std::string::npos || itemStart == std::string::npos)
        return std::nullopt;
    const std::size_t nameStart = itemStart + std::string_view("of the item \"").size();
    const std::size_t nameEnd = message.find('"', nameStart);
    if (nameEnd == std::string::npos) return std::nullopt;
    return std::pair{message.substr(nameStart, nameEnd - nameStart),
                     message.substr(keyStart + 1, keyEnd - keyStart - 1)};
}

/// The script and the action that a script's refusal points at, `file:line: ...`, as the action within which
/// the line lies in the script that the changes made.
std::optional<std::pair<std::string, int>> refusedAction(const std::string& message,
                                                         std::span<const TableChange> changes) {
    const std::size_t colon = message.find(':');
    if (!isScript(message) || colon == std::string::npos) return std::nullopt;
    const std::string file = message.substr(0, colon);
    int line = 0;
    const char* digits = message.data() + colon + 1;
    if (std::from_chars(digits, message.data() + message.size(), line).ec != std::errc{}) return std::nullopt;

    const std::string text = changedScript(file, changes);
    pugi::xml_document document;
    if (!document.load_string(text.c_str())) return std::nullopt;
    const std::vector<pugi::xml_node> actions = actionsOf(document.document_element());
    int found = 0;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (lineAt(text, actions[i].offset_debug()) <= line) found = static_cast<int>(i) + 1;
    }
    if (found == 0) return std::nullopt;
    return std::pair{file, found};
}

/// Sets back what a refusal names, so that the changes may be taken: the refused key of a table item, or the
/// whole item if its value was refused for what another key of the item holds; all the changes of the
/// script's action. False if nothing that it names was changed.
bool setBack(std::vector<TableChange>& changes, const std::string& message) {
    if (isScript(message)) {
        const auto refused = refusedAction(message, changes);
        return refused && std::erase_if(changes, [&](const TableChange& change) {
                              return change.file == refused->first && change.action == refused->second;
                          }) > 0;
    }
    const auto refused = refusedKey(message);
    if (!refused) return false;
    const auto isRefused = [&](const TableChange& change) {
        return !isScript(change.file) && change.item == refused->first &&
               (change.path + ".").starts_with(refused->second + ".");
    };
    return std::erase_if(changes, isRefused) > 0 ||
           std::erase_if(changes, [&](const TableChange& change) {
               return !isScript(change.file) && change.item == refused->first;
           }) > 0;
}

/// Leaves out whatever changes the failure does not need, a share at a time.
std::vector<TableChange> fewestFor(std::vector<TableChange> changes, const Outcome& outcome, int level,
                                   const RunOptions& options) {
    for (std::size_t share = std::max<std::size_t>(changes.size() / 2, 1); share > 0; share /= 2) {
        for (std::size_t start = 0; start < changes.size() && changes.size() > 1;) {
            std::vector<TableChange> rest(changes.begin(), changes.begin() + start);
            rest.insert(rest.end(), changes.begin() + std::min(start + share, changes.size()), changes.end());
            if (playWith(rest, level, options, true).isLike(outcome)) {
                changes = std::move(rest);
            } else {
                start += share;
            }
        }
    }
    return changes;
}

/// The shipped value of a key as a number, if it is one.
std::optional<double> numberAt(pugi::xml_node element) {
    if (!element || element.first_child().type() == pugi::node_element) return std::nullopt;
    if (const auto typed = ConfigLoader::typed(element.text().get(), ConfigLoader::Numbers::decimalOrHex);
        typed && typed->as<double>())
        return *typed->as<double>();
    return std::nullopt;
}

/// Every path that the pawn table declares a rule for, once.
std::vector<std::string_view> pawnPaths() {
    std::set<std::string_view> paths;
    for (const KeyRule& rule : pawnKeyRules()) paths.insert(rule.path);
    return {paths.begin(), paths.end()};
}

/// Chooses the actions of a script to change and writes random values into them.
class ScriptChanger {
public:
    ScriptChanger(std::uint64_t seed, int level, std::string file)
        : chance(seed * 0x9e3779b97f4a7c15 + static_cast<std::uint64_t>(level) + 1),
          maker(~(seed * 0x9e3779b97f4a7c15 + static_cast<std::uint64_t>(level) + 1)),
          keepsDamage(keepsShippedDamage(seed)),
          file(std::move(file)),
          shippedPawns(readShipped(pawnsConfigFile)),
          paths(pawnPaths()) {}

    std::vector<TableChange> changes(const XmlFile& script) {
        const std::vector<pugi::xml_node> actions = actionsOf(script.root());
        std::vector<int> spawnerActions;
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (std::string_view(actions[i].attribute("objectType").value()) == "Spawner")
                spawnerActions.push_back(static_cast<int>(i) + 1);
        }
        // As many actions of a long script as of a short one, so that a failure narrows down soon.
        const double share = std::min(1.0, touchedActions / std::max<double>(spawnerActions.size(), 1));
        for (const int place : spawnerActions) {
            if (chance.real() >= share) continue;
            const pugi::xml_node element = actions[place - 1];
            LevelAction action{.name = element.attribute("name").value(),
                               .objectType = element.attribute("objectType").value(),
                               .objectName = element.attribute("objectName").value()};
            action.arguments =
                ConfigLoader::loadChildren(script, element, ConfigLoader::Numbers::decimalOrHex);
            change(action, element, place);
        }
        return std::move(made);
    }

private:
    static constexpr double touchedActions = 12;
    // Beyond these a wave is only longer, and the level would not end in a run's time.
    static constexpr double longestDelay = 60;
    static constexpr double longestWave = 120;  // its spawns one after the other
    static constexpr double usualDelay = 5;     // of the spawners that the script does not give one
    static constexpr double mostHoles = 48;     // the cells of both strips
    static constexpr double limitFactor = 3;

    void change(const LevelAction& action, pugi::xml_node element, int place) {
        const pugi::xml_node params = element.child("params");
        arguments(action, params, "params.", place);
        if (action.objectName == "IncognitoSpawner") {
            for (const pugi::xml_node kind : params.child("pawns").children()) {
                const std::string at = fmt::format("params.pawns.{}.", kind.name());
                arguments(action, kind.child("params"), at + "params.", place);
                if (chance.between(0, 1))
                    pawn(action, kind.name(), "params.pawnsConfig." + std::string(kind.name()) + ".", place);
            }
        } else if (chance.between(0, 1)) {
            pawn(action, pawnOf(action.objectName), "params.pawn.", place);
        }
    }

    /// A spawner's limit and delays, and the holes of the termites.
    void arguments(const LevelAction& action, pugi::xml_node params, const std::string& at, int place) {
        double limit = numberAt(params.child("limit")).value_or(0);
        const double delay = numberAt(params.child("spawnDelay")).value_or(usualDelay);
        for (const char* key : {"limit", "spawnDelay", "startDelay", "maxSpawners"}) {
            const std::string_view name = key;
            if (name == "maxSpawners" && action.objectName != "TermiteSpawner") continue;
            if (chance.between(0, 1)) continue;
            const std::string path = at + key;
            const Rule* rule = scriptArgumentRule(action, path);
            if (!rule) continue;
            const std::optional<double> shipped = numberAt(params.child(key));
            // A limit of 0 is a wave without end.
            const double least = name == "limit" ? 1 : -HUGE_VAL;
            const double most =
                name == "limit"         ? std::max(limit, std::min(limitFactor * std::max(limit, 10.0),
                                                                   longestWave / std::max(delay, 0.1)))
                : name == "maxSpawners" ? mostHoles
                : name == "spawnDelay" && limit > 0 ? std::min(longestDelay, longestWave / limit)
                                                    : longestDelay;
            const auto value = maker.make(*rule, shipped, least, most);
            if (!value) continue;
            made.push_back({file, action.objectName, path, *value, place});
            if (name == "limit") limit = std::stod(*value);
        }
    }

    /// A few keys of a pawn, as the pawn table declares them for its kind.
    void pawn(const LevelAction& action, std::string_view kind, const std::string& at, int place) {
        std::vector<std::pair<std::string_view, const Rule*>> candidates;
        for (const std::string_view path : paths) {
            if (keepsDamage && takesTheFood(path)) continue;
            const Rule* rule = scriptArgumentRule(action, at + std::string(path));
            // Where the script's rules say nothing, the pawn is held to the table's.
            if (!rule) rule = ruleFor(pawnKeyRules(), kind, path);
            if (rule && rule->kind != Rule::Kind::text && rule->kind != Rule::Kind::record &&
                rule->kind != Rule::Kind::none)
                candidates.emplace_back(path, rule);
        }
        const pugi::xml_node shipped = findItem(shippedPawns, kind);
        for (int count = chance.between(1, 6); count > 0 && !candidates.empty(); --count) {
            const std::size_t chosen = chance.between(0, static_cast<int>(candidates.size()) - 1);
            const auto [path, rule] = candidates[chosen];
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(chosen));
            if (const auto value = makeFor(maker, path, *rule, numberAt(find(shipped, path))))
                made.push_back({file, action.objectName, at + std::string(path), *value, place});
        }
    }

    /// The pawn of the spawner that an action names: "SmallBug" for "SmallBugSpawner".
    static std::string_view pawnOf(std::string_view spawner) {
        spawner.remove_suffix(spawner.ends_with("Spawner") ? std::string_view("Spawner").size() : 0);
        return spawner;
    }

    Random chance;
    ValueMaker maker;
    const bool keepsDamage;
    const std::string file;
    const XmlFile shippedPawns;
    const std::vector<std::string_view> paths;
    std::vector<TableChange> made;
};

}  // namespace

std::string TableChange::toString() const {
    if (isScript(file))
        return fmt::format("{} action {} {} {}={}", Path(file).filename().string(), action, item, path,
                           value);
    return fmt::format("{} {}={}", item, path, value);
}

bool keepsShippedDamage(std::uint64_t seed) {
    return seed % 2 == 0;
}

std::vector<TableChange> randomTableChanges(std::uint64_t seed) {
    ValueMaker maker(seed);
    std::vector<TableChange> changes;
    for (const auto& [file, rules] : tables()) {
        const XmlFile shipped = readShipped(file);
        std::vector<std::string> items;
        for (const pugi::xml_node item : shipped.root().children("item"))
            items.emplace_back(item.attribute("name").value());
        std::set<std::string_view> paths;
        for (const KeyRule& rule : rules) {
            paths.insert(rule.path);
            if (!rule.item.empty() && std::ranges::find(items, rule.item) == items.end())
                items.emplace_back(rule.item);
        }
        for (const std::string& item : items) {
            for (const std::string_view path : paths) {
                const Rule* rule = ruleFor(rules, item, path);
                if (!rule) continue;
                const pugi::xml_node old = find(findItem(shipped, item), path);
                if (old.first_child().type() == pugi::node_element) continue;  // a record, not a value
                std::optional<double> number;
                if (const auto typed = ConfigLoader::typed(old.text().get()); typed && typed->as<double>())
                    number = *typed->as<double>();
                // The value is made all the same, so that the other values of the seed stay as they were.
                const auto value = makeFor(maker, path, *rule, number);
                if (keepsShippedDamage(seed) && file == std::string_view(pawnsConfigFile) &&
                    takesTheFood(path))
                    continue;
                if (value) changes.push_back({file, item, std::string(path), *value});
            }
        }
    }
    return changes;
}

std::string scriptOf(int level) {
    if (level == survival) return "levels/survival2.xml";
    const XmlFile catalogue = readShipped("levels/levels.xml");
    int number = 0;
    for (const pugi::xml_node set : catalogue.root().children("LevelSet")) {
        for (const pugi::xml_node each : set.child("Levels").children("Level")) {
            if (++number == level) return std::string("levels/") + each.attribute("File").value();
        }
    }
    throw std::runtime_error(fmt::format("the catalogue has no level {}", level));
}

std::vector<TableChange> randomScriptChanges(std::uint64_t seed, int level) {
    const std::string file = scriptOf(level);
    return ScriptChanger(seed, level, file).changes(readShipped(file.c_str()));
}

TableCopy::TableCopy(std::span<const TableChange> changes) {
    for (const auto& entry : std::filesystem::directory_iterator(findResourceDirectory())) {
        const Path twin = folder.path() / entry.path().filename();
        if (twin.filename() == "config" || twin.filename() == "levels") {
            std::filesystem::copy(entry.path(), twin);
        } else {
            std::filesystem::create_symlink(entry.path(), twin);
        }
    }
    for (const Table& table : tables()) {
        pugi::xml_document document;
        const Path path = folder.path() / table.file;
        if (const pugi::xml_parse_result read = document.load_file(path.c_str()); !read)
            throw std::runtime_error(fmt::format("cannot read {}: {}", path.string(), read.description()));
        for (const TableChange& change : changes) {
            if (change.file != table.file) continue;
            pugi::xml_node item =
                document.document_element().find_child_by_attribute("item", "name", change.item.c_str());
            if (!item) {
                item = document.document_element().append_child("item");
                item.append_attribute("name") = change.item.c_str();
            }
            findOrAdd(item, change.path).text().set(change.value.c_str());
        }
        if (!document.save_file(path.c_str())) throw std::runtime_error("cannot write " + path.string());
    }
    std::set<std::string> scripts;
    for (const TableChange& change : changes) {
        if (isScript(change.file)) scripts.insert(change.file);
    }
    for (const std::string& script : scripts) {
        std::ofstream out(folder.path() / script, std::ios::trunc);
        out << changedScript(script, changes);
        if (!out.flush()) throw std::runtime_error("cannot write " + (folder.path() / script).string());
    }
}

std::vector<int> levelsOfEveryBug() {
    // Survival brings in every kind while the player holds out; these story levels do so between them, for a
    // player who does not.
    return {survival, 46, 48, 52, 53, 54};
}

PlayerKind randomTablesPlayer(std::uint64_t seed, std::size_t place) {
    return (seed + place) % 2 == 1 ? PlayerKind::human : PlayerKind::expert;
}

int playOnRandomTables(std::uint64_t firstSeed, int count, const std::vector<int>& levels,
                       std::optional<PlayerKind> player, RunOptions options) {
    options.juice = savedUpJuice;
    int failures = 0;
    for (std::uint64_t seed = firstSeed; seed < firstSeed + count; ++seed) {
        options.seed = seed;
        std::vector<TableChange> tableChanges = randomTableChanges(seed);
        for (std::size_t place = 0; place < levels.size(); ++place) {
            const int level = levels[place];
            options.player = player.value_or(randomTablesPlayer(seed, place));
            options.triesEveryPowerup = options.player == PlayerKind::human;
            std::vector<TableChange> changes = tableChanges;
            std::ranges::copy(randomScriptChanges(seed, level), std::back_inserter(changes));

            Outcome outcome = playWith(changes, level, options, false);
            // A refused value goes back to the shipped one, until the tables and the script are taken.
            int setBackTimes = 0;
            for (; outcome.ending == Ending::refused && setBackTimes < 100; ++setBackTimes) {
                if (!setBack(changes, outcome.message)) break;
                outcome = playWith(changes, level, options, false);
            }
            // What the tables had refused, they refuse on every level.
            tableChanges.clear();
            std::ranges::copy_if(changes, std::back_inserter(tableChanges),
                                 [](const TableChange& change) { return !isScript(change.file); });
            if (setBackTimes > 0)
                std::cerr << fmt::format(
                                 "random tables {}, level {}: the game refused {} values at the start, which "
                                 "went back to the shipped ones",
                                 seed, levelName(level), setBackTimes)
                          << std::endl;
            if (outcome.ending == Ending::played) continue;
            ++failures;
            const std::vector<TableChange> fewest = fewestFor(changes, outcome, level, options);
            const char* what = outcome.ending == Ending::neverEnded ? "the level never ended"
                               : outcome.ending == Ending::refused  ? "the changes were refused"
                                                                    : "the game ended in mid-level";
            std::cerr << fmt::format(
                             "random tables {}, level {}: {}{}{} with {} (--random-tables {} --level {} "
                             "--player {})",
                             seed, levelName(level), what, outcome.message.empty() ? "" : ": ",
                             shortened(outcome.message), describe(fewest), seed, levelName(level),
                             playerName(options.player))
                      << std::endl;
        }
    }
    return failures;
}

}  // namespace vex::autoplay
