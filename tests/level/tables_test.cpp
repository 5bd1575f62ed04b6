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
         "the item \"SmallBug\" has a \"properties.speed\" that is a number out of the range that the game "
         "can "
         "hold"},
        {"powerups-config-iphone.xml", "<radius>40</radius>", "<radius>-1e400</radius>",
         "the item \"PowerMine\" has a \"properties.radius\" that is a number out of the range that the game "
         "can "
         "hold"},
    };
    for (const Spoilt& fault : faults) expectRefused(fault);
}

}  // namespace
}  // namespace vex
