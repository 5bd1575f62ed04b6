#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "actors/bugs/explosion.h"
#include "core/user_data.h"
#include "core/world/default_object.h"
#include "engine/physics/physics.h"
#include "level/layers.h"
#include "level/level_fixture.h"
#include "level/pawn_table.h"

namespace vex {

using testing::HasSubstr;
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

// The physics takes no body of a radius beyond its limits: the engine refuses it as the bug or the blast is
// made, and the level stops with that fault.
TEST(RangeEnds, ABodyOrABlastOfARadiusPastThePhysicsLimitsIsRefusedByTheEngine) {
    const double ends[] = {bodyLimits::smallestRadius, bodyLimits::largestExtent};
    const double pastEnds[] = {bodyLimits::smallestRadius * 0.9, bodyLimits::largestExtent + 1};
    const auto makeBug = [](LevelBench& bench, double radius) {
        uncheckedBug(bench, "SmallBug", {{"x", 100}, {"y", 100}, {"physicBody", Record{{"radius", radius}}}});
    };
    const auto blast = [](const char* key) {
        return [key](LevelBench& bench, double radius) {
            const Record pawn = buildPawnTable(bench.field(), createLayers(bench.field())).record("BombBug");
            const Record explosion = pawn.record("properties").record("explosion").with({{key, radius}});
            Explosion::detonate(bench.field(), explosion, {100, 100}, nullptr);
        };
    };
    const struct Case {
        const char* key;
        std::function<void(LevelBench&, double)> make;
    } cases[] = {
        {"physicBody.radius", makeBug},
        {"explosion.radius", blast("radius")},
        {"explosion.damageRadius", blast("damageRadius")},
    };
    for (const Case& made : cases) {
        SCOPED_TRACE(made.key);
        for (const double radius : ends) {
            LevelBench bench;
            bench.enter(quietScript());
            EXPECT_NO_THROW(made.make(bench, radius)) << radius;
        }
        for (const double radius : pastEnds) {
            LevelBench bench;
            bench.enter(quietScript());
            try {
                made.make(bench, radius);
                ADD_FAILURE() << radius << " was taken";
            } catch (const DataError& error) {
                EXPECT_THAT(error.what(), HasSubstr("a body needs a radius")) << radius;
            }
        }
    }
}

// The physics keeps 16 bits of a body's category and mask: a number past them reaches the body as other bits
// than the file gives.
TEST(RangeEnds, FilterBitsPastSixteenReachTheBodyAsOtherBits) {
    for (const char* key : {"categoryBits", "maskBits"}) {
        SCOPED_TRACE(key);
        const auto read = [key](double bits) {
            const FixtureDef fixture =
                readBodyDef(Record{{"radius", 19}, {"filter", Record{{key, bits}}}}).fixtures.front();
            return std::string_view(key) == "categoryBits" ? fixture.category : fixture.mask;
        };
        EXPECT_EQ(read(0), 0);
        EXPECT_EQ(read(0xffff), 0xffff);
        // One past the end is no bits at all, and a bug of 0x10002 is taken for one of 2.
        EXPECT_EQ(read(0x10000), 0);
        EXPECT_EQ(read(0x10002), 2);
        EXPECT_EQ(read(-1), 0xffff);
    }
}

// A bug that comes from beyond the edge at no pace, or that faces away and never turns, stays out of sight
// for good; one that walks at a pace below 0 walks away from the food and out of sight.
TEST(RangeEnds, ABugOfNoPaceOrNoTurnOrAPaceBelowZeroStaysOutOfSight) {
    struct Sight {
        bool cameIntoSight = false;  ///< into sight after it had been out of it
        bool isOutOfSight = false;   ///< at its last frame
        bool isThere = false;        ///< it lives on, having bitten nothing
    };
    const auto play = [&](const char* kind, Vec2 from, float rotation, const Record& properties, bool crash) {
        LevelBench bench;
        bench.enter(quietScript());
        const Handle<Enemy> bug = uncheckedBug(
            bench, kind, {{"x", from.x}, {"y", from.y}, {"rotation", rotation}, {"properties", properties}});
        Sight sight;
        bool wasOut = !contentArea.contains(bug->position());
        for (int frame = 0; frame < 60 * 120 && bug; ++frame) {
            bench.bare.step();
            if (!bug) break;
            if (crash && frame == 1) bench.bare.backend.tap(bench.game.engine, bug->position());
            const bool inSight = contentArea.contains(bug->position());
            sight.cameIntoSight = sight.cameIntoSight || (wasOut && inSight);
            wasOut = wasOut || !inSight;
            sight.isOutOfSight = !inSight;
        }
        sight.isThere = static_cast<bool>(bug);
        return sight;
    };
    const struct Case {
        const char* what;
        const char* kind;
        Vec2 from;
        float rotation;
        Record end;   ///< the end of the range
        Record past;  ///< the value just past it
        bool crash = false;
    } cases[] = {
        {"speed, from beyond the left edge toward the food",
         "SmallBug",
         {-40, 160},
         0,
         {{"speed", 50}},
         {{"speed", 0}}},
        {"speed below 0", "SmallBug", {-40, 160}, 0, {{"speed", 50}}, {{"speed", -1}}},
        {"rotationSpeed, beyond the left edge facing away",
         "SmallBug",
         {-40, 160},
         180,
         {{"speed", 50}, {"rotationSpeed", 30}},
         {{"speed", 50}, {"rotationSpeed", 0}}},
        {"walkSpeed after a crash by the right edge",
         "FlyingBug",
         {470, 160},
         0,
         {{"crashDuration", 0}, {"walkSpeed", 0}},
         {{"crashDuration", 0}, {"walkSpeed", -1}},
         true},
        {"walkRotationSpeed after a crash",
         "FlyingBug",
         {470, 160},
         0,
         {{"crashDuration", 0}, {"walkRotationSpeed", 30}},
         {{"crashDuration", 0}, {"walkRotationSpeed", 0}},
         true},
    };
    for (const Case& played : cases) {
        SCOPED_TRACE(played.what);
        const Sight end = play(played.kind, played.from, played.rotation, played.end, played.crash);
        EXPECT_FALSE(end.isOutOfSight);
        const Sight past = play(played.kind, played.from, played.rotation, played.past, played.crash);
        EXPECT_TRUE(past.isThere);
        EXPECT_TRUE(past.isOutOfSight);
        EXPECT_FALSE(past.cameIntoSight);
    }
}

// Where a bug whose friction is below 0 rubs a body of friction above 0, the physics takes both out of place:
// their places are no numbers, and both leave the field at once.
TEST(RangeEnds, ABugOfFrictionBelowZeroThatRubsABodyTakesBothOutOfPlace) {
    for (const double friction : {0.0, -1.0}) {
        SCOPED_TRACE(friction);
        LevelBench bench;
        bench.enter(quietScript());
        // Two solid bugs that walk past each other, side by side, well away from the food.
        const auto rubbing = [&](float x, float y, float rotation, float targetX, double ownFriction) {
            const Record body{{"radius", 19},
                              {"isSensor", false},
                              {"density", 1},
                              {"friction", ownFriction},
                              {"filter", Record{{"categoryBits", 2}, {"maskBits", 3}}}};
            return uncheckedBug(bench, "SmallBug",
                                {{"x", x},
                                 {"y", y},
                                 {"rotation", rotation},
                                 {"physicBody", body},
                                 {"properties", Record{{"targetX", targetX}, {"targetY", y}}}});
        };
        const Handle<Enemy> bugs[] = {rubbing(150, 50, 0, 400, friction), rubbing(330, 65, 180, 80, 1)};
        bool outOfPlace = false;
        for (int frame = 0; frame < 60 * 3; ++frame) {
            bench.bare.step();
            for (const Handle<Enemy>& bug : bugs) {
                if (bug && !(std::isfinite(bug->position().x) && std::isfinite(bug->position().y)))
                    outOfPlace = true;
            }
        }
        EXPECT_EQ(outOfPlace, friction < 0);
        EXPECT_EQ(static_cast<bool>(bugs[0]), friction >= 0);
    }
}

}  // namespace
}  // namespace vex
