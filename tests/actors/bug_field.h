/*
 * Sets up a headless battlefield for tests and records what happens on it. The constructor makes
 * the struct the field's event sink, creates the food and the waypoints, builds the pawn table and
 * runs one step. A test then calls `spawn`, moves time or a finger, and reads the counters that
 * `invokeEvent` fills. Those counters add up over the whole test, so a test with several rounds
 * has to compare with earlier values.
 */
#pragma once

#include <gtest/gtest.h>

#include "actors/bugs/enemy.h"
#include "actors/bugs/queen_way_point.h"
#include "actors/food.h"
#include "core/utils.h"
#include "level/layers.h"
#include "level/pawn_table.h"
#include "support/test_game.h"

namespace vex {

/// A battlefield with its food and the queen's waypoints, and no level on it: the test brings the bugs.
struct BugField : BareGame, LevelEventSink {
    explicit BugField(const char* dish = "food1", HeadlessOptions options = {}, std::uint64_t seed = 1)
        : BareGame(std::move(options), {}, seed) {
        field.levelLogic = *this;
        engine.touches.multitouch = true;
        field.CreateObject({{"script", "Food"},
                            {"layer", layers.food},
                            {"dataset", dish},
                            {"x", 240},
                            {"y", 160},
                            {"properties", Record{{"health", 1500}}}});
        for (int id = 1; id <= QueenWayPoint::count; ++id) {
            const Vec2 at = QueenWayPoint::positionOf(id);
            field.CreateObject({{"script", "QueenWayPoint"},
                                {"x", at.x},
                                {"y", at.y},
                                {"properties", Record{{"waypointID", id}}}});
        }
        pawns = buildPawnTable(field, layers);
        step();
    }

    // Copied out of the bug as the event arrives, so that a test can still read it once the bug is
    // gone.
    struct Kill {
        std::string className;
        DeathType deathType;
        int score;
    };
    std::vector<Kill> kills;
    int removals = 0;
    int progress = 0;
    int foodHits = 0;

    // Members are built in this order: the layers need the field, and the constructor's body needs
    // both to fill `pawns`.
    Battlefield field{game, engine.stage};
    Layers layers = createLayers(field);
    Record pawns;

    // `bug` is null for a raiser that is no Enemy. Only the two enemy events read it, so a new
    // event that uses `bug` must come from an Enemy too.
    void invokeEvent(std::string_view name, DefaultObject* raiser) override {
        auto* bug = dynamic_cast<Enemy*>(raiser);
        if (name == "_foodHit") ++foodHits;
        if (name == "_enemyKilled") kills.push_back({bug->className, bug->deathType, bug->score});
        if (name == "_enemyDead") {
            ++removals;
            progress += bug->includeIntoProgress() ? 1 : 0;
        }
    }

    Food& food() { return *field.food; }

    /// A bug that faces the food, with `properties` over those of its kind.
    Handle<Enemy> spawn(std::string_view key, Vec2 at = {60, 160}, const Record& properties = {}) {
        // The reference cast throws if the record under `key` does not make an Enemy, so a wrong
        // key fails at once.
        return dynamic_cast<Enemy&>(
            field.CreateObject(pawns.record(key).with({{"x", at.x},
                                                       {"y", at.y},
                                                       {"rotation", utils::vec2deg(food().position() - at)},
                                                       {"properties", properties}})));
    }

    std::vector<DefaultObject*> all(std::string_view className) {
        std::vector<DefaultObject*> found;
        field.apply<DefaultObject>([&](DefaultObject& object) {
            if (object.className == className) found.push_back(&object);
        });
        return found;
    }

    /// Whether the condition comes true in that time.
    template <class Condition>
    bool runUntil(Condition&& condition, Seconds limit = 60s, Millis frame = HeadlessBackend::standardFrame) {
        // The condition is tested before the first step and once more after the last. Time equal
        // to the limit still gets a step, so the run can pass the limit by one frame: with a limit
        // of 1 s and frames of 250 ms it makes 5 steps.
        for (Seconds time{}; !condition(); time += frame) {
            if (time > limit) return false;
            step(frame);
        }
        return true;
    }

    bool runUntilEmpty(Seconds limit = 60s, Millis frame = HeadlessBackend::standardFrame) {
        return runUntil([this] { return field.aliveCounter == 0; }, limit, frame);
    }

    /// Moves a finger that is down along a line, one event a frame.
    void drag(Vec2 from, Vec2 to, int frames) {
        // Counting from 1 leaves out `from`, where the finger already is, and ends on `to`: 40
        // units in 6 frames go in steps of about 6.7. The caller puts the finger down before and
        // lifts it after.
        for (int i = 1; i <= frames; ++i) {
            touch(TouchPhase::moved, from + (to - from) * i / frames);
            step();
        }
    }
};

}  // namespace vex
