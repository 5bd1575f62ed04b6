#include <fmt/core.h>

#include <cmath>

#include "core/config_loader.h"
#include "core/utils.h"
#include "engine/base/log.h"
#include "level/layers.h"
#include "level/level_fixture.h"
#include "level/pawn_table.h"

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
         "\"properties.speed\" of the item \"SmallBug\" is a number out of the range that the game can hold"},
        {"powerups-config-iphone.xml", "<radius>40</radius>", "<radius>-1e400</radius>",
         "\"properties.radius\" of the item \"PowerMine\" is a number out of the range that the game can "
         "hold"},
    };
    for (const Spoilt& fault : faults) expectRefused(fault);
}

// The merge would put a word where the game reads a number, and the game would take it for 0.
TEST(TableErrors, AValueOfAnotherKindThanTheBuiltInOneIsRefusedByName) {
    const Spoilt faults[] = {
        {"pawns-config-iphone.xml", "<speed>38</speed>", "<speed>fast</speed>",
         "\"properties.speed\" of the item \"SmallBug\" must be a number from 5 to 1800, but is text"},
        {"pawns-config-iphone.xml", "<rotationDuration>0.45</rotationDuration>",
         "<rotationDuration>true</rotationDuration>",
         "\"properties.rotationDuration\" of the item \"Jumper\" must be a number from 0.01 to 10, "
         "but is true or false"},
        {"powerups-config-iphone.xml", "<order>7</order>", "<order>first</order>",
         "\"order\" of the item \"PowerHit\" must be a whole number from 0 to 1000, but is text"},
        {"powerups-config-iphone.xml", "<radius>60</radius>", "<radius><inner>60</inner></radius>",
         "\"properties.explosion.radius\" of the item \"PowerMine\" must be a number from 0.1 to 100000, but "
         "is a record"},
        {"powerups-config-iphone.xml", "<quantity>20</quantity>", "<usageIcon>7</usageIcon>",
         "\"properties.usageIcon\" of the item \"PowerHit\" must be a record, but is a number"},
        {"powerups-config-iphone.xml", "<quantity>20</quantity>", "<sound>hit.wav</sound>",
         "\"properties.sound\" of the item \"PowerHit\" is made by the game itself, and this file cannot set "
         "it"},
    };
    for (const Spoilt& fault : faults) expectRefused(fault);
}

// Keys of the pawn table that are no number, and numbers beyond what the game takes, each refused by name.
TEST(TableErrors, APawnValueOutOfItsRangeIsRefusedByName) {
    const Spoilt faults[] = {
        {"pawns-config-iphone.xml", "<speed>38</speed>", "<speed>0</speed>",
         "\"properties.speed\" of the item \"SmallBug\" must be a number from 5 to 1800, but is 0"},
        {"pawns-config-iphone.xml", "<juice>1</juice>", "<juice>some</juice>",
         "\"properties.juice\" of the item \"SmallBug\" must be a whole number from 0 to 1000, but is text"},
        {"pawns-config-iphone.xml", "<touchWidth>54</touchWidth>", "<touchWidth>-50</touchWidth>",
         "\"touchWidth\" of the item \"SmallBug2\" must be a number from 10 to 480, but is -50"},
        {"pawns-config-iphone.xml", "<center>true</center>", "<center>1</center>",
         "\"properties.center\" of the item \"StinkyBug\" must be true or false, but is a number"},
        {"pawns-config-iphone.xml", "<speed>0</speed>", "<speed>-1</speed>",
         "\"properties.speed\" of the item \"Egg\" must be a number from 0 to 1800, but is -1"},
        {"pawns-config-iphone.xml", "<item name=\"PinkMamaBug\">",
         "<item name=\"PinkMamaBug\"><properties><larvaCount>51</larvaCount></properties>",
         "\"properties.larvaCount\" of the item \"PinkMamaBug\" must be a whole number from 1 to 50, but is "
         "51"},
        {"pawns-config-iphone.xml", "<item name=\"QueenBug\">",
         "<item name=\"QueenBug\"><properties><egg><properties><larva><properties><speed>1e300</speed>"
         "</properties></larva></properties></egg></properties>",
         "\"properties.egg.properties.larva.properties.speed\" of the item \"QueenBug\" must be a number "
         "from 5 "
         "to 1800, but is 1e+300"},
        {"pawns-config-iphone.xml", "<item name=\"BombBug\">",
         "<item name=\"BombBug\"><properties><explosion><radius>0</radius></explosion></properties>",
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
         "<item name=\"SmallBug\"><script>Nobody</script>",
         "\"script\" of the item \"SmallBug\" must name a kind of bug, but is \"Nobody\""},
        {"pawns-config-iphone.xml", "<item name=\"SmallBug\">",
         "<item name=\"SmallBug\"><script>Food</script>",
         "\"script\" of the item \"SmallBug\" must name a kind of bug, but is \"Food\""},
        {"pawns-config-iphone.xml", "<item name=\"SmallBug\">",
         "<item name=\"SmallBug\"><script>Egg</script>",
         "\"script\" of the item \"SmallBug\" is \"Egg\", a kind that plays the sequence \"born\", which the "
         "art "
         "\"SmallBug\" lacks"},
        {"pawns-config-iphone.xml", "<item name=\"SmallBug\">",
         "<item name=\"SmallBug\"><script>BombBug</script>",
         "\"script\" of the item \"SmallBug\" is \"BombBug\", a kind that needs \"properties.explosion\", "
         "which "
         "the item lacks"},
        {"pawns-config-iphone.xml", "<speed>32</speed>", "<larva><script>Termite</script></larva>",
         "\"properties.larva.script\" of the item \"PinkMamaBug\" is \"Termite\", a kind that plays the "
         "sequence "
         "\"spawn\", which the art \"PinkLarva\" lacks"},
        {"pawns-config-iphone.xml", "<item name=\"SmallBug\">",
         "<item name=\"Mole\"><script>SmallBug</script></item><item name=\"SmallBug\">",
         "\"script\" of the item \"Mole\" is \"SmallBug\", but the item has no art of its own"},
        {"pawns-config-iphone.xml", "<speed>38</speed>", "<imgFrozen>images_iphone/none.png</imgFrozen>",
         "\"properties.imgFrozen\" of the item \"SmallBug\" names the picture \"images_iphone/none.png\", "
         "which "
         "cannot be read"},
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
        {"pawns-config-iphone.xml", "<item name=\"SmallBug\">",
         "<item name=\"SmallBug\"><physicBody><radius>19</radius></physicBody>",
         "\"physicBody.filter\" of the item \"SmallBug\" must let the bug meet the food: \"categoryBits\" "
         "with 2 or "
         "4 "
         "in it, and \"maskBits\" with 1"},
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

/// The first value past `number` toward `toward` that a rule of this kind tells apart from it, as a file
/// would write it.
std::string beside(double number, double toward, const Rule& rule) {
    const double next =
        rule.kind == Rule::Kind::whole ? number + (toward > number ? 1 : -1) : std::nextafter(number, toward);
    return fmt::format("{}", next);
}

// The edges of every declared range, for every key, those of the pawns that one pawn carries included.
TEST(PawnRules, EveryKeyTakesTheEndsOfItsRangeAndRefusesWhatLiesBeyondThem) {
    constexpr std::string_view file = "config/pawns-config-iphone.xml";
    const auto load = [&](const KeyRule& rule, const std::string& text) {
        const std::string item(rule.item.empty() ? "SmallBug" : rule.item);
        std::string open, close;
        for (const std::string& key : utils::split(rule.path, '.')) {
            open += "<" + key + ">";
            close = "</" + key + ">" + close;
        }
        ConfigLoader::loadFromText(
            fmt::format("<config>\n<item name=\"{}\">{}{}{}</item>\n</config>", item, open, text, close),
            std::string(file), {}, pawnKeyRules());
    };
    const auto expectTaken = [&](const KeyRule& rule, const std::string& text) {
        EXPECT_NO_THROW(load(rule, text)) << rule.item << " " << rule.path << " " << text;
    };
    const auto expectRefused = [&](const KeyRule& rule, const std::string& text, const std::string& is) {
        const std::string item(rule.item.empty() ? "SmallBug" : rule.item);
        try {
            load(rule, text);
            ADD_FAILURE() << item << " " << rule.path << " took " << text;
        } catch (const DataError& error) {
            EXPECT_EQ(error.what(), fmt::format("{}:2: \"{}\" of the item \"{}\" must be {}, but is {}", file,
                                                rule.path, item, rule.rule.describe(), is));
        }
    };

    int numbers = 0;
    for (const KeyRule& rule : pawnKeyRules()) {
        const Rule& range = rule.rule;
        switch (range.kind) {
            case Rule::Kind::truth:
                expectTaken(rule, "true");
                expectTaken(rule, "False");
                expectRefused(rule, "yes", "text");
                expectRefused(rule, "1", "a number");
                continue;
            case Rule::Kind::text:
                expectTaken(rule, "SmallBug");
                expectRefused(rule, "2", "a number");
                continue;
            case Rule::Kind::number:
            case Rule::Kind::whole: break;
        }
        ++numbers;
        // A finite range: a random value within it is one that the game can play with.
        ASSERT_LT(range.most, 1e9) << rule.path;
        ASSERT_GT(range.least, -1e9) << rule.path;
        const std::string lowest =
            range.aboveLeast ? beside(range.least, range.most, range) : fmt::format("{}", range.least);
        expectTaken(rule, lowest);
        expectTaken(rule, fmt::format("{}", range.most));
        if (range.aboveLeast) {
            expectRefused(rule, fmt::format("{}", range.least), fmt::format("{}", range.least));
        } else {
            const std::string below = beside(range.least, -1e300, range);
            expectRefused(rule, below, below);
        }
        const std::string above = beside(range.most, 1e300, range);
        expectRefused(rule, above, above);
        expectRefused(rule, "fast", "text");
        if (range.kind == Rule::Kind::whole && range.most > range.least) {
            const std::string half = fmt::format("{}", range.least + 0.5);
            expectRefused(rule, half, half);
        }
    }
    // The keys of every bug, and of the pawns that mamas, splitters, eggs, queens and masks carry.
    EXPECT_GT(numbers, 60 * 8);
}

}  // namespace
}  // namespace vex
