#include <fmt/core.h>

#include "actors/bugs/enemy.h"
#include "level/level_fixture.h"

namespace vex {
namespace {

// Values of the pawn table that take any number: each kind plays with them, and its bugs still die of taps or
// bite. Bites here take nothing, so that the level goes on until every bug has gone.

struct Changed {
    const char* kind;
    const char* properties;
};

/// A pawn file of these changes, with `more` in every item.
std::string fileOf(std::span<const Changed> changes, std::string_view more = "") {
    std::string items;
    for (const Changed& change : changes)
        items += fmt::format("<item name='{}'><properties>{}{}</properties></item>", change.kind,
                             change.properties, more);
    return "<config>" + items + "</config>";
}

TEST(PawnValues, WaitsOffsetsAndBroodsAtOrBelowZeroOrFarOffPlayAndTapsKill) {
    const Changed changes[] = {
        {"Jumper", "<rotationDuration>0</rotationDuration>"},
        {"DiggerBug",
         "<minTurnDuration>0</minTurnDuration><maxTurnDuration>-1</maxTurnDuration>"
         "<minUndergroundTurnDuration>0</minUndergroundTurnDuration>"
         "<maxUndergroundTurnDuration>0</maxUndergroundTurnDuration><digOutOffset>-600</digOutOffset>"
         "<developDistance>-1</developDistance>"},
        {"QueenBug",
         "<spawnDelay>0</spawnDelay><spawnLimit>5</spawnLimit><eggBornOffset>-400</eggBornOffset>"
         "<dieSpawnLimit>-3</dieSpawnLimit><egg><properties><bornTimeMin>0</bornTimeMin>"
         "<bornTimeMax>-4</bornTimeMax></properties></egg>"},
        {"PinkMamaBug", "<larvaCount>0</larvaCount><spawnRadius>900</spawnRadius>"},
        {"BigFly", "<circularSpeed>-2</circularSpeed>"},
        {"BombBug", "<explosion><force>-1000000</force><scale>0</scale></explosion>"},
        {"SmallFly", "<minTurnTime>0</minTurnTime><maxTurnTime>-2</maxTurnTime>"},
        {"Termite", "<spawnOffset>700</spawnOffset>"},
        {"NinjaBug", "<trackOffset>-30</trackOffset><developDistance>-1</developDistance>"},
    };
    std::string spawners;
    for (const Changed& change : changes) spawners += activate(change.kind, pace(1, 0.1));
    LevelBench bench;
    bench.writeConfig("pawns-config-iphone.xml", fileOf(changes, "<damage>0</damage>"));
    bench.enter(event("LevelStarted", spawners));
    bench.bare.run(3s);
    EXPECT_EQ(bench.spawns.size(), std::size(changes));
    for (int round = 0; round < 300 && bench.field().aliveCounter > 0; ++round) {
        bench.field().apply<Enemy>([&](Enemy& bug) {
            // A tap stuns the queen, who walks off the field in her own time; the edges hold the panel's
            // buttons.
            if (contentArea.grown(-50).contains(bug.position()) && bug.className != "QueenBug")
                bench.bare.tap(bug.position());
        });
        bench.bare.run(300ms);
    }
    EXPECT_EQ(bench.field().aliveCounter, 0);
}

// A hover is held to the milliseconds that a whole number keeps: one longer than those stays long, and does
// not wrap round to one that is over at the next frame.
TEST(PawnValues, ASmallFlysHoverLongerThanAWholeNumberOfMillisecondsStaysLong) {
    LevelBench bench;
    const Changed fly[] = {{"SmallFly",
                            "<minTurns>3</minTurns><maxTurns>3</maxTurns><minTurnTime>2200000"
                            "</minTurnTime><maxTurnTime>2200000</maxTurnTime>"}};
    bench.writeConfig("pawns-config-iphone.xml", fileOf(fly));
    bench.enter(event("LevelStarted", activate("SmallFly", pace(1, 0.1))));
    bench.bare.run(1s);
    ASSERT_EQ(bench.field().aliveCounter, 1);
    Vec2 hoveredAt;
    bench.field().apply<Enemy>([&](Enemy& bug) { hoveredAt = bug.position(); });
    bench.bare.run(5s);
    bench.field().apply<Enemy>([&](Enemy& bug) { EXPECT_EQ(bug.position(), hoveredAt); });
}

}  // namespace
}  // namespace vex
