#include "core/user_data.h"
#include "level/layers.h"
#include "level/level_fixture.h"
#include "level/pawn_table.h"

namespace vex {
namespace {

// The ends of the ranges that stay, each played with a value just past it and made without the table's check,
// showing the fault that its reason names.

/// A bug of `kind` as the pawn table makes it, with `changes` over it that no check has seen.
Handle<Enemy> uncheckedBug(LevelBench& bench, const std::string& kind, const Record& changes) {
    const Record pawn = buildPawnTable(bench.field(), createLayers(bench.field())).record(kind);
    return dynamic_cast<Enemy&>(bench.field().CreateObject(pawn.with(changes)));
}

// A bug that passes its target walks on until it leaves its roaming area, and turns back. With the target
// past the edge of that area, the bug is still outside when it has passed it, turns back at once, and stays
// by its target for good, out of sight.
TEST(RangeEnds, ATargetPastTheRoamingAreaKeepsABugByItOutOfSightForGood) {
    struct Walk {
        bool roamsOn = false;  ///< it went far from its target after it had come to it
        bool cameIntoSight = false;
        bool isThere = false;  ///< it lives on, having bitten nothing
    };
    // From within the screen toward a target on the line through an edge, at the end of the range or a unit
    // past it.
    const auto walkTo = [](Vec2 from, float rotation, Vec2 target) {
        LevelBench bench;
        bench.enter(quietScript());
        const Handle<Enemy> bug = uncheckedBug(
            bench, "SmallBug",
            {{"x", from.x},
             {"y", from.y},
             {"rotation", rotation},
             {"properties",
              Record{{"speed", 50}, {"rotationSpeed", 3600}, {"targetX", target.x}, {"targetY", target.y}}}});
        Walk walk;
        bool hasCome = false, hasLeftSight = false;
        for (int frame = 0; frame < 60 * 60 && bug; ++frame) {
            bench.bare.step();
            if (!bug) break;
            const float away = (bug->position() - target).length();
            hasCome = hasCome || away < 5;
            walk.roamsOn = walk.roamsOn || (hasCome && away > 100);
            const bool inSight = contentArea.contains(bug->position());
            hasLeftSight = hasLeftSight || !inSight;
            walk.cameIntoSight = walk.cameIntoSight || (hasLeftSight && inSight);
        }
        EXPECT_TRUE(hasCome);
        walk.isThere = static_cast<bool>(bug);
        return walk;
    };
    const Rect& area = Enemy::roamingArea;
    const struct Edge {
        const char* name;
        Vec2 from;
        float rotation;
        Vec2 end;
        Vec2 outward;
    } edges[] = {
        {"left", {100, 160}, 180, {area.left, 160}, {-1, 0}},
        {"right", {380, 160}, 0, {area.right, 160}, {1, 0}},
        {"top", {240, 60}, 270, {240, area.top}, {0, -1}},
        {"bottom", {240, 260}, 90, {240, area.bottom}, {0, 1}},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.name);
        EXPECT_TRUE(walkTo(edge.from, edge.rotation, edge.end).roamsOn);
        const Walk past = walkTo(edge.from, edge.rotation, edge.end + edge.outward);
        EXPECT_TRUE(past.isThere);
        EXPECT_FALSE(past.roamsOn);
        EXPECT_FALSE(past.cameIntoSight);
    }
}

// The player's file keeps juice from 0 up: a kill worth less than nothing takes the player's juice where the
// file loses it.
TEST(RangeEnds, AKillOfJuiceBelowZeroTakesThePlayersJuiceWhereTheFileLosesIt) {
    for (const int juice : {0, -1}) {
        LevelBench bench;
        bench.game.user_data.juice = 0;
        bench.enter(quietScript());
        const Handle<Enemy> bug = uncheckedBug(
            bench, "SmallBug", {{"x", 100}, {"y", 100}, {"properties", Record{{"juice", juice}}}});
        bug->onDamage(1000);
        bench.bare.run(200ms);
        ASSERT_EQ(bench.stats.enemiesKilled, 1);
        ASSERT_EQ(bench.game.user_data.juice, juice);
        const std::optional<UserData> reread = UserData::fromJson(bench.game.user_data.toJson());
        ASSERT_TRUE(reread);
        if (juice == 0) {
            EXPECT_EQ(reread->juice, 0);
        } else {
            EXPECT_NE(reread->juice, juice) << "the file keeps no juice below 0";
        }
    }
}

}  // namespace
}  // namespace vex
