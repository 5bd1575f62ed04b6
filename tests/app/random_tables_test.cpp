#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <set>

#include <fmt/ranges.h>

#include "autoplay/random_tables.h"
#include "core/config_loader.h"
#include "level/pawn_table.h"
#include "level/powerup_table.h"
#include "level/script/level_logic.h"
#include "level/script/script_arguments.h"

namespace vex::autoplay {
namespace {

// Every value that the run writes is one that the loader takes, and between them the seeds reach both ends of
// every range: a value one step further out is refused.
TEST(RandomTables, WriteOnlyAcceptedValuesAndReachTheEndsOfEveryRange) {
    const std::map<std::string, KeyRules> rules{{"config/pawns-config-iphone.xml", pawnKeyRules()},
                                                {"config/powerups-config-iphone.xml", powerupKeyRules()}};
    std::map<std::string, std::pair<double, double>> reached;  // by item and key
    std::map<std::string, const Rule*> ruleOf;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const std::vector<TableChange> changes = randomTableChanges(seed);
        ASSERT_FALSE(changes.empty());
        const TableCopy copy(changes);
        for (const auto& [file, keyRules] : rules) {
            const std::optional<std::string> text = readFile(copy.resources() / file);
            ASSERT_TRUE(text);
            EXPECT_NO_THROW(ConfigLoader::loadFromText(*text, file)) << "seed " << seed;
        }
        for (const TableChange& change : changes) {
            const Rule* rule = ruleFor(rules.at(change.file), change.item, change.path);
            ASSERT_TRUE(rule) << change.toString();
            const auto typed = ConfigLoader::typed(change.value);
            ASSERT_TRUE(typed && rule->allows(*typed)) << change.toString();
            if (!typed->as<double>()) continue;
            const double value = *typed->as<double>();
            const std::string key = change.item + " " + change.path;
            auto [ends, isNew] = reached.try_emplace(key, value, value);
            ends->second = {std::min(ends->second.first, value), std::max(ends->second.second, value)};
            ruleOf[key] = rule;
        }
    }
    ASSERT_FALSE(reached.empty());
    for (const auto& [key, ends] : reached) {
        const Rule& rule = *ruleOf.at(key);
        const double step = rule.kind == Rule::Kind::whole ? 1 : 0;
        const auto outward = [&](double value, double toward) {
            return step ? value + std::copysign(step, toward) : std::nextafter(value, toward);
        };
        // Where the run keeps to a narrower range, it reaches that range's ends.
        if (const auto narrowed = narrowedRange(key.substr(key.find(' ') + 1))) {
            if (std::isfinite(narrowed->first)) {
                EXPECT_EQ(ends.first, std::max(narrowed->first, rule.lowest())) << key;
            }
            if (std::isfinite(narrowed->second)) {
                EXPECT_EQ(ends.second, std::min(narrowed->second, rule.most)) << key;
            }
            continue;
        }
        // A range without an end is walked as far as anyone would write.
        constexpr double farthest = 1e9;
        if (rule.least >= -farthest) {
            // Below the least above an end that is refused is the end itself.
            const double below = rule.aboveLeast ? rule.least : outward(ends.first, -INFINITY);
            EXPECT_FALSE(rule.allows(Value(below))) << key << " from " << ends.first;
        }
        if (rule.most <= farthest) {
            EXPECT_FALSE(rule.allows(Value(outward(ends.second, INFINITY)))) << key << " to " << ends.second;
        }
    }
}

// The values written into the scripts are taken by the script's loader, and between them the seeds reach
// every route into a spawner: its arguments, those of a disguised kind, its pawn, a pawn that it carries, and
// the pawn table of the disguised kinds.
TEST(RandomTables, WriteAcceptedValuesIntoEveryRouteOfTheScripts) {
    std::set<std::string> routes;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        for (const int level : levelsOfEveryBug()) {
            const std::vector<TableChange> changes = randomScriptChanges(seed, level);
            const std::string file = scriptOf(level);
            const TableCopy copy(changes);
            const std::optional<std::string> text = readFile(copy.resources() / file);
            ASSERT_TRUE(text);
            LevelLogic logic([](const LevelAction&) {});
            EXPECT_NO_THROW(logic.loadFromText(*text, file)) << "seed " << seed;
            for (const TableChange& change : changes) {
                ASSERT_EQ(change.file, file);
                const auto route = [&](std::string_view head) {
                    if (change.path.starts_with(head)) routes.emplace(head);
                };
                for (const char* head :
                     {"params.limit", "params.spawnDelay", "params.startDelay", "params.maxSpawners",
                      "params.pawns.", "params.pawn.properties.larva.", "params.pawn.properties.egg.",
                      "params.pawn.", "params.pawnsConfig."})
                    route(head);
            }
        }
    }
    EXPECT_EQ(routes.size(), 9u) << fmt::format("{}", fmt::join(routes, ", "));
}

// On every other seed the bites and the blasts take the food as shipped, so that levels last.
TEST(RandomTables, KeepTheShippedDamageOnEveryOtherSeed) {
    const auto damages = [](std::uint64_t seed) {
        return std::ranges::count_if(randomTableChanges(seed), [](const TableChange& change) {
            return change.file == pawnsConfigFile && change.path.ends_with("damage");
        });
    };
    EXPECT_GT(damages(1), 0);
    EXPECT_EQ(damages(2), 0);
    EXPECT_GT(damages(3), 0);
    EXPECT_EQ(damages(4), 0);
}

}  // namespace
}  // namespace vex::autoplay
