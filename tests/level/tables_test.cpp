#include <fmt/core.h>

#include "engine/base/log.h"
#include "level/level_fixture.h"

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
         "\"properties.rotationDuration\" of the item \"Jumper\" must be a number from 0.01 to 600, but is "
         "true or "
         "false"},
        {"powerups-config-iphone.xml", "<order>7</order>", "<order>first</order>",
         "\"order\" of the item \"PowerHit\" must be a number, but is text"},
        {"powerups-config-iphone.xml", "<radius>60</radius>", "<radius><inner>60</inner></radius>",
         "\"properties.explosion.radius\" of the item \"PowerMine\" must be a number, but is a record"},
        {"powerups-config-iphone.xml", "<quantity>20</quantity>", "<usageIcon>7</usageIcon>",
         "\"properties.usageIcon\" of the item \"PowerHit\" must be a record, but is a number"},
        {"powerups-config-iphone.xml", "<quantity>20</quantity>", "<sound>hit.wav</sound>",
         "\"properties.sound\" of the item \"PowerHit\" is made by the game itself, and this file cannot set "
         "it"},
    };
    for (const Spoilt& fault : faults) expectRefused(fault);
}

}  // namespace
}  // namespace vex
