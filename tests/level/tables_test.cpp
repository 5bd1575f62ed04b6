#include <fmt/core.h>

#include <cmath>
#include <cstring>

#include "core/config_loader.h"
#include "core/utils.h"
#include "engine/base/log.h"
#include "level/layers.h"
#include "level/level_fixture.h"
#include "level/pawn_table.h"
#include "level/spawners/spawner_roster.h"
#include "support/record_paths.h"
#include "support/shopper.h"

namespace vex {
namespace {

struct Spoilt {
    const char* file;
    const char* from;
    const char* to;
    const char* message;
};

void expectRefused(const Spoilt& fault) {
    SCOPED_TRACE(fault.to);
    LevelBench bench;
    const int line = bench.spoilConfig(fault.file, fault.from, fault.to);
    try {
        bench.enter(quietScript());
        ADD_FAILURE() << "the level started";
    } catch (const DataError& error) {
        EXPECT_EQ(error.what(), fmt::format("config/{}:{}: {}", fault.file, line, fault.message));
    }
    bench.game.engine.clearStage();
    EXPECT_FALSE(bench.savedRecord());
}

// A value that the game would take for another, such as a speed beyond any number taken for a word and then
// for 0, would leave a bug that never moves and a level that never ends.
TEST(TableErrors, ANumberBeyondAnyThatTheGameHoldsIsRefusedByName) {
    const Spoilt faults[] = {
        {"pawns-config-iphone.xml", "<speed>38</speed>", "<speed>1e400</speed>",
         "\"properties.speed\" of the item \"SmallBug\" must be a number above 0, "
         "but is a number "
         "beyond any that the game can hold"},
        {"powerups-config-iphone.xml", "<radius>40</radius>", "<radius>-1e400</radius>",
         "\"properties.radius\" of the item \"PowerMine\" must be a number from 0.1 to 100000, but is a "
         "number beyond any that the game can hold"},
    };
    for (const Spoilt& fault : faults) expectRefused(fault);
}

// The merge would put a word where the game reads a number, and the game would take it for 0.
TEST(TableErrors, AValueOfAnotherKindThanTheBuiltInOneIsRefusedByName) {
    const Spoilt faults[] = {
        {"pawns-config-iphone.xml", "<speed>38</speed>", "<speed>fast</speed>",
         "\"properties.speed\" of the item \"SmallBug\" must be a number above 0, "
         "but is \"fast\""},
        {"pawns-config-iphone.xml", "<rotationDuration>0.45</rotationDuration>",
         "<rotationDuration>true</rotationDuration>",
         "\"properties.rotationDuration\" of the item \"Jumper\" must be a number, "
         "but is true"},
        {"powerups-config-iphone.xml", "<order>7</order>", "<order>first</order>",
         "\"order\" of the item \"PowerHit\" must be a number, but is \"first\""},
        {"powerups-config-iphone.xml", "<radius>60</radius>", "<radius><inner>60</inner></radius>",
         "\"properties.explosion.radius\" of the item \"PowerMine\" must be a number from 0.1 to 100000, but "
         "is a record"},
        {"powerups-config-iphone.xml", "<quantity>20</quantity>", "<usageIcon>7</usageIcon>",
         "\"properties.usageIcon\" of the item \"PowerHit\" must be a record, but is 7"},
        {"powerups-config-iphone.xml", "<quantity>20</quantity>", "<sound>hit.wav</sound>",
         "\"properties.sound\" of the item \"PowerHit\" is made by the game itself, and no file can set it"},
    };
    for (const Spoilt& fault : faults) expectRefused(fault);
}

// Keys of the pawn table that are no number, and numbers beyond what the game takes, each refused by name.
TEST(TableErrors, APawnValueOutOfItsRangeIsRefusedByName) {
    const Spoilt faults[] = {
        {"pawns-config-iphone.xml", "<speed>38</speed>", "<speed>0</speed>",
         "\"properties.speed\" of the item \"SmallBug\" must be a number above 0, "
         "but is 0"},
        {"pawns-config-iphone.xml", "<juice>1</juice>", "<juice>some</juice>",
         "\"properties.juice\" of the item \"SmallBug\" must be a whole number of at least 0, but is "
         "\"some\""},
        {"pawns-config-iphone.xml", "<touchWidth>54</touchWidth>", "<touchWidth>-50</touchWidth>",
         "\"touchWidth\" of the item \"SmallBug2\" must be a number from 10 to 480, but is -50"},
        {"pawns-config-iphone.xml", "<center>true</center>", "<center>1</center>",
         "\"properties.center\" of the item \"StinkyBug\" must be true or false, but is 1"},
        {"pawns-config-iphone.xml", "<walkSpeed>50</walkSpeed>", "<walkSpeed>-1</walkSpeed>",
         "\"properties.walkSpeed\" of the item \"FlyingBug\" must be a number of at least 0, but is -1"},
        {"pawns-config-iphone.xml", "<speed>32</speed>", "<speed>32</speed><larvaCount>51</larvaCount>",
         "\"properties.larvaCount\" of the item \"PinkMamaBug\" must be a whole number of at most 50, but is "
         "51"},
        {"pawns-config-iphone.xml", "<score>400</score>",
         "<score>400</score><egg><properties><larva><properties><speed>-1</speed>"
         "</properties></larva></properties></egg>",
         "\"properties.egg.properties.larva.properties.speed\" of the item \"QueenBug\" must be a number "
         "above 0, but is -1"},
        {"pawns-config-iphone.xml", "<speed>48</speed>",
         "<speed>48</speed><explosion><radius>0</radius></explosion>",
         "\"properties.explosion.radius\" of the item \"BombBug\" must be a number from 0.1 to 100000, but "
         "is 0"},
    };
    for (const Spoilt& fault : faults) expectRefused(fault);
}

// A kind of bug plays the sequences of its art and lives on keys that the game gives only to that kind: a
// pawn that names another kind would end the level when it first needs one of them.
TEST(TableErrors, APawnThatItsKindCannotBeMadeOfIsRefusedByName) {
    const Spoilt faults[] = {
        {"pawns-config-iphone.xml", "<item name=\"SmallBug\">",
         "<item name=\"SmallBug\"><script>Food</script>",
         "\"script\" of the item \"SmallBug\" is \"Food\", a class that the game does not define as a kind "
         "of "
         "bug, and a bug's item must name one"},
        {"pawns-config-iphone.xml", "<item name=\"SmallBug\">",
         "<item name=\"SmallBug\"><script>Egg</script>",
         "\"script\" of the item \"SmallBug\" is \"Egg\", a kind that plays the sequence \"born\", which the "
         "art \"SmallBug\" lacks"},
        {"pawns-config-iphone.xml", "<item name=\"SmallBug\">",
         "<item name=\"SmallBug\"><script>BombBug</script>",
         "\"script\" of the item \"SmallBug\" is \"BombBug\", a kind that needs \"properties.explosion\", "
         "which the item lacks"},
        {"pawns-config-iphone.xml", "<speed>32</speed>", "<larva><script>Termite</script></larva>",
         "\"properties.larva.script\" of the item \"PinkMamaBug\" is \"Termite\", a kind that plays the "
         "sequence \"spawn\", which the art \"PinkLarva\" lacks"},
        {"pawns-config-iphone.xml", "<speed>38</speed>", "<imgFrozen>images_iphone/none.png</imgFrozen>",
         "\"properties.imgFrozen\" of the item \"SmallBug\" names the picture \"images_iphone/none.png\", "
         "which cannot be read"},
        {"pawns-config-iphone.xml", "<speed>38</speed>", "<fireHit><script>Explosion</script></fireHit>",
         "\"properties.fireHit.script\" of the item \"SmallBug\" must name what a dying bug leaves, "
         "IceExplosion or "
         "HitEffect, but is \"Explosion\""},
        {"pawns-config-iphone.xml", "<item name=\"SmallBug\">",
         "<item name=\"SmallBug\"><physicBody><enabled>true</enabled></physicBody>",
         "\"physicBody\" of the item \"SmallBug\" needs a \"radius\": a number from 0.1 to 100000"},
        {"pawns-config-iphone.xml", "<item name=\"SmallBug\">",
         "<item name=\"SmallBug\"><physicBody><radius>19</radius><bodyType>static</bodyType></physicBody>",
         "\"physicBody.bodyType\" of the item \"SmallBug\" must be \"dynamic\" for a bug that walks, but is "
         "\"static\""},
        {"pawns-config-iphone.xml", "<item name=\"SmallBug\">",
         "<item name=\"SmallBug\"><physicBody><radius>19</radius><isSensor>false</isSensor><filter>"
         "<categoryBits>4</categoryBits><maskBits>121</maskBits></filter></physicBody>",
         "\"physicBody\" of the item \"SmallBug\" must let the bug pass the walls at the screen's edges: "
         "\"isSensor\" true, or no 4 in \"categoryBits\", or no 16 in \"maskBits\""},
        {"pawns-config-iphone.xml", "<item name=\"StinkyBug\">",
         "<item name=\"StinkyBug\"><physicBody><radius>19</radius><filter><categoryBits>2</categoryBits>"
         "<maskBits>73</maskBits></filter></physicBody>",
         "\"physicBody\" of the item \"StinkyBug\" needs a \"density\" for a finger to take hold of the bug: "
         "a number from 0.001 to 1000"},
        {"pawns-config-iphone.xml", "<center>true</center>", "<center>true</center><maxForce>50</maxForce>",
         "\"properties.maxForce\" of the item \"StinkyBug\" must be at least 75 newtons for each of the "
         "bug's 1.26 kilograms, or a flick cannot throw it, but is 50"},
        {"pawns-config-iphone.xml", "<item name=\"SmallBug\">",
         "<item name=\"SmallBug\"><physicBody><radius>19</radius><filter><categoryBits>10</categoryBits>"
         "<maskBits>1</maskBits></filter></physicBody>",
         "\"physicBody.filter.categoryBits\" of the item \"SmallBug\" must hold no other bits than 2 and 4, "
         "the bugs' own: with 10, the other bodies take the bug for the food, a wall, a blast or a mine"},
        {"pawns-config-iphone.xml", "<item name=\"SmallBug\">",
         "<item name=\"SmallBug\"><physicBody><radius>19</radius></physicBody>",
         "\"physicBody.filter\" of the item \"SmallBug\" must let the bug meet the food: \"categoryBits\" "
         "with 2 or 4 in it, and \"maskBits\" with 1"},
    };
    for (const Spoilt& fault : faults) expectRefused(fault);
}

/// Calls `check` on each value of `record` that is no record, with its path, as in "properties.speed".
template <class Check>
void forEachLeaf(const Record& record, const std::string& path, const Check& check) {
    for (const auto& [key, value] : record.entries()) {
        const std::string at = path.empty() ? key : path + "." + key;
        if (const Record* inner = value.template as<Record>()) {
            forEachLeaf(*inner, at, check);
        } else {
            check(at, value);
        }
    }
}

// Without the pawn file, then with the one that ships.
TEST(PawnRules, EveryBuiltInAndShippedValueMeetsItsRule) {
    for (const bool shipped : {false, true}) {
        SCOPED_TRACE(shipped ? "shipped" : "built in");
        LevelBench bench;
        if (!shipped) bench.writeConfig("pawns-config-iphone.xml", "<config/>");
        bench.enter(quietScript());
        const Layers layers = createLayers(bench.field());
        const Record table = buildPawnTable(bench.field(), layers);

        int checked = 0;
        for (const auto& [item, pawn] : table.entries()) {
            forEachLeaf(*pawn.as<Record>(), "", [&](const std::string& path, const Value& value) {
                const Rule* rule = ruleFor(pawnKeyRules(), item, path);
                if (!rule) return;
                ++checked;
                EXPECT_TRUE(rule->allows(value)) << item << " " << path << " must be " << rule->describe();
            });
        }
        // Every pawn's pace, toughness, bite and target, and more.
        EXPECT_GT(checked, 27 * 6);
    }
}

/// The values just past each end of a rule that the game must refuse, as a file writes them and as a message
/// quotes them; none for a rule that takes anything.
std::vector<std::pair<std::string, std::string>> pastTheEnds(const Rule& rule) {
    switch (rule.kind) {
        case Rule::Kind::any: return {};
        case Rule::Kind::none: return {{"1", "1"}};
        case Rule::Kind::truth:
            return rule.allows(false) ? std::vector<std::pair<std::string, std::string>>{{"yes", "\"yes\""}}
                                      : std::vector<std::pair<std::string, std::string>>{{"false", "false"}};
        case Rule::Kind::text: return {{"2", "2"}};
        case Rule::Kind::record: return {{"3", "3"}};
        case Rule::Kind::number:
        case Rule::Kind::whole: break;
    }
    std::vector<std::pair<std::string, std::string>> past;
    const bool whole = rule.kind == Rule::Kind::whole;
    const auto add = [&](double number) {
        const std::string text = fmt::format("{}", number);
        past.emplace_back(text, text);
    };
    const bool hasLeast = rule.least > std::numeric_limits<double>::lowest();
    if (hasLeast)
        add(rule.aboveLeast ? rule.least : whole ? rule.least - 1 : std::nextafter(rule.least, -HUGE_VAL));
    // Above the end, but so little that the game keeps it as the end.
    if (rule.aboveLeast) add(rule.least + 1e-46);
    if (rule.most < std::numeric_limits<double>::max())
        add(whole ? rule.most + 1 : std::nextafter(rule.most, HUGE_VAL));
    if (!rule.otherwiseNone) past.emplace_back("fast", "\"fast\"");
    if (whole) add((hasLeast ? std::ceil(rule.least) : 0) + 0.5);
    return past;
}

/// `path`, as "properties.speed", written as nested elements around `value`.
std::string nested(std::string_view path, const std::string& value) {
    std::string open, close;
    for (const std::string& key : utils::split(path, '.')) {
        open += "<" + key + ">";
        close = "</" + key + ">" + close;
    }
    return open + value + close;
}

/// The keys that the game reads only beside `path`, as a file would write them beside it: the other of a
/// pair, and the rectangle for its look.
std::string companionsOf(std::string_view path) {
    if (path == "spriteScaleX") return tag("spriteScaleY", "1");
    if (path == "spriteScaleY") return tag("spriteScaleX", "1");
    if (path == "touchWidth") return tag("touchHeight", "40");
    if (path == "touchHeight") return tag("touchWidth", "40");
    if (path == "touchVisible") return tag("touchWidth", "40") + tag("touchHeight", "40");
    return "";
}

/// `value` at `path` under `prefix`, as "properties.larva.", with the keys read only beside it.
std::string nestedWithCompanions(const std::string& prefix, const std::string& path,
                                 const std::string& value) {
    const std::string companions = companionsOf(path);
    if (companions.empty()) return nested(prefix + path, value);
    const std::string inner = tag(path, value) + companions;
    return prefix.empty() ? inner : nested(prefix.substr(0, prefix.size() - 1), inner);
}

/// One way by which a file's value reaches a pawn of the kind `kind`: where it is written, and the key and
/// owner that a refusal names.
struct Route {
    const char* name;
    std::string kind;        // whose rules hold
    std::string configItem;  // the item of the pawn file that holds the value, if it lies there
    std::string configPrefix;
    std::string spawner;  // the spawner of the action that holds it, if a script does
    std::string scriptPrefix;
    std::string extraParams;
};

std::vector<Route> routesTo(const std::string& kind) {
    std::vector<Route> routes{
        {"the pawn table", kind, kind, ""},
        {"a disguise", kind, "", "", "Incognito", "pawnsConfig." + kind + ".",
         tag("pawns", tag(kind, tag("params", tag("limit", "1"))))},
    };
    if (std::ranges::count(SpawnerRoster::pawnKeys(), kind) > 0)
        routes.push_back({"a spawner's pawn", kind, "", "", kind, "pawn."});
    // By the first pawn that carries it.
    const auto carriers = carriedPawns();
    const auto first = std::ranges::find(carriers, kind, &CarriedPawn::carried);
    if (first != carriers.end()) {
        const std::string carrier(first->carrier);
        const std::string prefix = fmt::format("properties.{}.", first->property);
        routes.push_back({"a carried pawn", kind, carrier, prefix});
        routes.push_back({"a spawner's carried pawn", kind, "", "", carrier, "pawn." + prefix});
    }
    return routes;
}

// Every declared rule, on every route by which a file reaches its key: the pawn table, a pawn that another
// carries, a script's pawn of a spawner, a pawn that another carries there, and a kind that a mask disguises.
// Each goes through the start of a level, so a route that applied no rule would fail here.
TEST(PawnRules, EveryRouteRefusesTheSameValuesPastEachEndOfEveryRuleNamingTheFileTheLineAndTheKey) {
    int refusals = 0;
    for (const KeyRule& declared : pawnKeyRules()) {
        const std::string path(declared.path);
        // The keys of carried pawns are walked on the routes of the carried kind.
        if (isInCarriedPawn(path)) continue;
        const std::string kind = declared.item.empty()
                                     ? (path == "properties.speed" ? "PinkLarva" : "SmallBug")
                                     : std::string(declared.item);
        const Rule& rule = *ruleFor(pawnKeyRules(), kind, path);
        if (&rule != &declared.rule) continue;
        for (const auto& [written, quoted] : pastTheEnds(rule)) {
            for (const Route& route : routesTo(kind)) {
                SCOPED_TRACE(fmt::format("{} of {} on {}: {}", path, kind, route.name, written));
                LevelBench bench;
                std::string expected;
                if (!route.configItem.empty()) {
                    bench.writeConfig(
                        "pawns-config-iphone.xml",
                        fmt::format("<config>\n<item name=\"{}\">{}</item>\n</config>", route.configItem,
                                    nestedWithCompanions(route.configPrefix, path, written)));
                    expected = fmt::format("config/pawns-config-iphone.xml:2: \"{}{}\" of the item \"{}\" ",
                                           route.configPrefix, path, route.configItem);
                } else {
                    const std::string params = tag("limit", "1") +
                                               nestedWithCompanions(route.scriptPrefix, path, written) +
                                               route.extraParams;
                    bench.writeScript(*bench.game.vars.levelToLoad,
                                      event("LevelStarted", "\n" + activate(route.spawner, params)));
                    expected = fmt::format(
                        "levels/level_01.xml:2: \"params.{}{}\" of the action "
                        "\"ActivateSpawner\" ",
                        route.scriptPrefix, path);
                }
                try {
                    bench.enter();
                    ADD_FAILURE() << "the level started";
                } catch (const DataError& error) {
                    const std::string mustBe = fmt::format("must be {}, but is {}", rule.describe(), quoted);
                    EXPECT_EQ(error.what(), expected + mustBe);
                    ++refusals;
                }
            }
        }
    }
    // Each of some ninety keys at both ends and as a word, and those of the larva, the egg and the mask's bug
    // on their own routes.
    EXPECT_GT(refusals, 700);
}

/// A bug of `kind` with `changes` in the pawn file, brought in by `spawned`'s spawner (the bug itself, or one
/// that carries it), and played: left to walk, then tapped, flicked and killed twice over, with time for what
/// it leaves to come out.
void playWith(const std::string& kind, const std::string& spawned, const std::string& changes) {
    LevelBench bench;
    bench.writeConfig("pawns-config-iphone.xml",
                      fmt::format("<config><item name=\"{}\">{}</item></config>", kind, changes));
    const std::string disguises =
        spawned == "Incognito" ? tag("pawns", tag("SmallBug", tag("params", pace(2, 0.5)))) : "";
    bench.enter(event("LevelStarted", activate(spawned, pace(2, 0.5) + disguises)));
    Shopper shopper{bench.bare.backend, bench.game};
    bench.bare.run(1s);
    for (int round = 0; round < 8; ++round) {
        bench.field().apply<Enemy>([&](Enemy& bug) { bench.bare.tap(bug.position()); });
        Handle<Enemy> flicked;
        bench.field().apply<Enemy>([&](Enemy& bug) { flicked = bug; });
        if (flicked) shopper.drag(flicked->position(), flicked->position() + Vec2{120, 40}, 4);
        bench.bare.run(250ms);
    }
    for (int killing = 0; killing < 2; ++killing) {
        bench.field().apply<Enemy>([](Enemy& bug) { bug.onDamage(1e7); });
        bench.bare.run(4s);
    }
    EXPECT_GE(bench.spawns.size(), 1u) << "no bug came";
}

/// The pawn that a key's path lies in: "properties.larva." for the mama's larva, or none for the bug itself.
std::string carriedPrefix(const std::string& path) {
    for (const std::string_view key : carriedPawnKeys()) {
        const std::string carried = fmt::format("properties.{}.", key);
        if (path.starts_with(carried)) return carried + carriedPrefix(path.substr(carried.size()));
    }
    return "";
}

// What the rules take must play: a range that took what the game cannot play (a body too small for the
// physics, a blast of no reach) would end the game here. Each declared key in turn, at the lowest end of its
// range and then at the highest, in its own kind or in the first kind that has it, with the rest as shipped.
// The keys are shared among a few tests that can run side by side.
constexpr int shards = 8;

class EndsOfTheRanges : public testing::TestWithParam<int> {};

TEST_P(EndsOfTheRanges, EachKindPlaysWithEachKeyAtEitherEnd) {
    LevelBench probe;
    probe.enter(quietScript());
    const Record table = buildPawnTable(probe.field(), createLayers(probe.field()));
    const std::vector<std::string> spawnable = SpawnerRoster::pawnKeys();
    const auto firstKindWith = [&](const std::string& path) -> std::string {
        for (const std::string& kind : spawnable) {
            if (!valueAt(table.record(kind), path).isEmpty()) return kind;
        }
        return "";
    };
    // The kinds that no spawner makes, and the bug that brings them.
    const std::map<std::string, std::string> carriers{{"PinkLarva", "PinkMamaBug"},
                                                      {"PinkLarva2", "PinkMamaBug2"},
                                                      {"SmallSplitterBug", "SplitterBug"},
                                                      {"SplitterLarva", "SplitterBug"},
                                                      {"Egg", "QueenBug"}};
    // A bug's own body, as the game makes it where the file gives none, for the keys of the body.
    const std::vector<std::pair<std::string, std::string>> body{
        {"radius", fmt::format("{}", Enemy::standardRadius)},
        {"density", "1"},
        {"isSensor", "true"},
        {"isBullet", "true"},
        {"filter", tag("categoryBits", "2") + tag("maskBits", "73")}};

    int played = 0;
    const KeyRules rules = pawnKeyRules();
    for (std::size_t index = GetParam(); index < rules.size(); index += shards) {
        const KeyRule& declared = rules[index];
        const Rule& rule = declared.rule;
        if (rule.kind != Rule::Kind::number && rule.kind != Rule::Kind::whole) continue;
        const std::string path(declared.path);
        // The body's filter bits are held together, by what they let the bug meet.
        if (path.ends_with("physicBody.filter.categoryBits") || path.ends_with("physicBody.filter.maskBits"))
            continue;
        const std::string carried = carriedPrefix(path);
        std::string kind(declared.item);
        if (kind.empty()) kind = firstKindWith(path);
        if (kind.empty() && !carried.empty()) kind = firstKindWith(carried.substr(0, carried.size() - 1));
        if (kind.empty()) kind = "SmallBug";
        const std::string spawned = carriers.contains(kind) ? carriers.at(kind) : kind;
        ASSERT_NE(std::ranges::find(spawnable, spawned), spawnable.end())
            << spawned << " is brought by nothing";

        std::vector<double> ends;
        if (rule.least > std::numeric_limits<double>::lowest()) ends.push_back(rule.lowest());
        if (rule.most < std::numeric_limits<double>::max()) ends.push_back(rule.most);
        for (const double end : ends) {
            SCOPED_TRACE(fmt::format("{} {} {}", kind, path, end));
            const std::string value = fmt::format("{}", end);
            const std::string own = path.substr(carried.size());
            std::string changes = nestedWithCompanions(carried, own, value);
            if (own.starts_with("physicBody.")) {
                const std::string key = own.substr(std::strlen("physicBody."));
                std::string inBody = tag(key, value);
                for (const auto& [name, held] : body) {
                    if (name != key) inBody += tag(name, held);
                }
                changes = nested(carried + "physicBody", inBody);
            }
            playWith(kind, spawned, changes);
            ++played;
        }
    }
    EXPECT_GT(played, 10);
}

INSTANTIATE_TEST_SUITE_P(PawnRules, EndsOfTheRanges, testing::Range(0, shards));

}  // namespace
}  // namespace vex
