#include "autoplay/random_tables.h"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>

#include "assets/xml.h"
#include "core/config_loader.h"
#include "core/utils.h"
#include "engine/base/random.h"
#include "level/pawn_table.h"
#include "level/powerup_table.h"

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
    const std::optional<std::string> text = readFile(path);
    if (!text) throw std::runtime_error(fmt::format("cannot read {}", path.string()));
    return XmlFile(*text, file);
}

/// A value that the rule allows, as a file would write it.
class ValueMaker {
public:
    explicit ValueMaker(std::uint64_t seed) : random(seed) {}

    std::optional<std::string> make(const Rule& rule, std::optional<double> shipped) {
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
        double least = std::max(rule.least, -farthest);
        double most = std::min(rule.most, farthest);
        if (whole) {
            least = std::ceil(least);
            most = std::floor(most);
        }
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

/// How a level went in a process of its own.
enum class Ending { played, neverEnded, failed, refused };

struct Outcome {
    Ending ending = Ending::played;
    std::string message;  ///< what ended the game, if it said

    bool operator==(const Outcome&) const = default;
};

}  // namespace

bool isTableRefusal(std::string_view message) {
    return std::ranges::any_of(tables(), [&](const Table& table) { return message.starts_with(table.file); });
}

namespace {

Outcome playApart(int level, const RunOptions& options, bool quietly) {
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
        int code = 1;
        try {
            const Report report = playLevel(level, options);
            std::cout << report.toJson() << std::endl;
            code = report.result == Result::stuck ? 3 : 0;
        } catch (const std::exception& error) {
            const std::string_view message = error.what();
            if (!quietly && !isTableRefusal(message))
                std::cerr << "vexbane-autoplay: error: " << message << std::endl;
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
    outcome.ending = code == 0                         ? Ending::played
                     : code == 3                       ? Ending::neverEnded
                     : isTableRefusal(outcome.message) ? Ending::refused
                                                       : Ending::failed;
    return outcome;
}

Outcome playWith(std::span<const TableChange> changes, int level, RunOptions options, bool quietly) {
    const TableCopy copy(changes);
    options.resources = copy.resources();
    return playApart(level, options, quietly);
}

/// The item and the key that a refusal names: `file:line: "key" of the item "item" ...`.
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

/// Leaves out whatever changes the failure does not need, a share at a time.
std::vector<TableChange> fewestFor(std::vector<TableChange> changes, const Outcome& outcome, int level,
                                   const RunOptions& options) {
    for (std::size_t share = std::max<std::size_t>(changes.size() / 2, 1); share > 0; share /= 2) {
        for (std::size_t start = 0; start < changes.size() && changes.size() > 1;) {
            std::vector<TableChange> rest(changes.begin(), changes.begin() + start);
            rest.insert(rest.end(), changes.begin() + std::min(start + share, changes.size()), changes.end());
            if (playWith(rest, level, options, true) == outcome) {
                changes = std::move(rest);
            } else {
                start += share;
            }
        }
    }
    return changes;
}

}  // namespace

std::string TableChange::toString() const {
    return fmt::format("{} {}={}", item, path, value);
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
                if (const auto value = maker.make(*rule, number))
                    changes.push_back({file, item, std::string(path), *value});
            }
        }
    }
    return changes;
}

TableCopy::TableCopy(std::span<const TableChange> changes) {
    for (const auto& entry : std::filesystem::directory_iterator(findResourceDirectory())) {
        const Path twin = folder.path() / entry.path().filename();
        if (twin.filename() == "config") {
            std::filesystem::copy(entry.path(), twin);
        } else {
            std::filesystem::create_symlink(entry.path(), twin);
        }
    }
    for (const Table& table : tables()) {
        pugi::xml_document document;
        const Path path = folder.path() / table.file;
        if (!document.load_file(path.c_str())) throw std::runtime_error("cannot read " + path.string());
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
}

std::vector<int> levelsOfEveryBug() {
    // Survival brings in every kind while the player holds out; these story levels do so between them, for a
    // player who does not.
    return {survival, 46, 48, 52, 53, 54};
}

int playOnRandomTables(std::uint64_t firstSeed, int count, const std::vector<int>& levels,
                       RunOptions options) {
    options.juice = savedUpJuice;
    options.triesEveryPowerup = true;
    int failures = 0;
    for (std::uint64_t seed = firstSeed; seed < firstSeed + count; ++seed) {
        options.seed = seed;
        std::vector<TableChange> changes = randomTableChanges(seed);
        for (const int level : levels) {
            Outcome outcome = playWith(changes, level, options, false);
            // A refused value goes back to the shipped one, until the tables are taken.
            for (int tries = 0; outcome.ending == Ending::refused && tries < 100; ++tries) {
                const auto refused = refusedKey(outcome.message);
                if (!refused) break;
                const auto isRefused = [&](const TableChange& change) {
                    return change.item == refused->first &&
                           (change.path + ".").starts_with(refused->second + ".");
                };
                // A value may be refused for what another key of its item holds: then the whole item goes
                // back.
                if (std::erase_if(changes, isRefused) == 0 &&
                    std::erase_if(changes, [&](const TableChange& change) {
                        return change.item == refused->first;
                    }) == 0)
                    break;
                outcome = playWith(changes, level, options, false);
            }
            if (outcome.ending == Ending::played) continue;
            ++failures;
            const std::vector<TableChange> fewest = fewestFor(changes, outcome, level, options);
            const char* what = outcome.ending == Ending::neverEnded ? "the level never ended"
                               : outcome.ending == Ending::refused  ? "the tables were refused"
                                                                    : "the game ended in mid-level";
            std::cerr << fmt::format(
                             "random tables {}, level {}: {}{}{} with {} (--random-tables {} --level {})",
                             seed, levelName(level), what, outcome.message.empty() ? "" : ": ",
                             shortened(outcome.message), describe(fewest), seed, levelName(level))
                      << std::endl;
        }
    }
    return failures;
}

}  // namespace vex::autoplay
