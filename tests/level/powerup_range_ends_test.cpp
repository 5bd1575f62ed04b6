#include <fmt/core.h>

#include <limits>

#include "level/powerup_fixture.h"
#include "level/powerup_table.h"

namespace vex {
namespace {

// The ends of the power-up table's ranges that stay, each played at the end and just past it on a power-up
// made without the table's check.

/// A power-up of `kind` as the power-up table makes it, with `changes` over it that no check has seen.
DefaultObject& uncheckedPowerup(PowerupBench& bench, const std::string& kind, const Record& changes) {
    const PowerupTable table(bench.field(), createLayers(bench.field()));
    const auto found =
        std::ranges::find(table.powerups, kind, [](const Record& record) { return record.text("id"); });
    return bench.field().CreateObject(found->with(changes));
}

Record inProperties(Record properties) {
    return {{"properties", std::move(properties)}};
}

/// How a value comes to be used.
enum class Play {
    made,       ///< as the power-up is made
    tapped,     ///< at a tap on the field
    steppedOn,  ///< as a bug comes to it, and after its fuse
    blasted,    ///< as another mine's blast reaches it
    chewing,    ///< as a frog chews its first meal
};

constexpr Vec2 spot{150, 200};
constexpr float least = std::numeric_limits<float>::denorm_min();

// Past each of these ends, the engine refuses the value as the power-up uses it, and the level stops in the
// middle: a body that the physics cannot take, or a timer of no time.
TEST(PowerupRangeEnds, PastEachEndTheEngineRefusesTheValueInTheMiddleOfTheLevel) {
    struct Case {
        std::string name;
        const char* kind;
        Play play;
        Record atEnd;
        Record pastIt;
        const char* fault;
    };
    std::vector<Case> cases{
        {"a cloud's life", "PowerSpray", Play::tapped, inProperties({{"partLifeTime", least}}),
         inProperties({{"partLifeTime", 0}}), "time"},
        {"a cloud's life that the game keeps as none", "PowerSpray", Play::tapped,
         inProperties({{"partLifeTime", least}}), inProperties({{"partLifeTime", 1e-46}}), "time"},
        {"a mine's fuse", "PowerMine", Play::steppedOn, inProperties({{"delay", least}}),
         inProperties({{"delay", 0}}), "time"},
        {"a fuse lit by a blast", "PowerMine", Play::blasted, inProperties({{"detonateDelay", least}}),
         inProperties({{"detonateDelay", 0}}), "time"},
        {"a frog's chew", "PowerTreeFrog", Play::chewing, inProperties({{"chewTime", least}}),
         inProperties({{"chewTime", 0}}), "time"},
        {"the fan's least radius", "PowerTreeFrog", Play::made,
         inProperties({{"enemyDetectionRadius", 10}, {"enemyDetectionAngle", 1.16}}),
         inProperties({{"enemyDetectionRadius", 9.9}, {"enemyDetectionAngle", 1.16}}), "polygon"},
        {"the fan's least angle", "PowerTreeFrog", Play::made,
         inProperties({{"enemyDetectionRadius", 10}, {"enemyDetectionAngle", 1.16}}),
         inProperties({{"enemyDetectionRadius", 10}, {"enemyDetectionAngle", 1.15}}), "polygon"},
        {"the fan's largest radius", "PowerTreeFrog", Play::made,
         inProperties({{"enemyDetectionRadius", 13060}, {"enemyDetectionAngle", 360}}),
         inProperties({{"enemyDetectionRadius", 13061}, {"enemyDetectionAngle", 360}}), "polygon"},
        {"the fan's largest angle", "PowerTreeFrog", Play::made,
         inProperties({{"enemyDetectionRadius", 13060}, {"enemyDetectionAngle", 360}}),
         inProperties({{"enemyDetectionRadius", 13060}, {"enemyDetectionAngle", 360.1}}), "polygon"},
        {"a waypoint's largest", "PowerDartFrog", Play::made, inProperties({{"waypointRadius", 17677}}),
         inProperties({{"waypointRadius", 17678}}), "polygon"},
        {"a strip's least length", "PowerFireFrog", Play::made,
         inProperties({{"enemyTriggerDistance", 1}, {"enemyTriggerWidth", 1}}),
         inProperties({{"enemyTriggerDistance", 0.99}, {"enemyTriggerWidth", 1}}), "polygon"},
        {"a strip's least width", "PowerFireFrog", Play::made,
         inProperties({{"enemyTriggerDistance", 1}, {"enemyTriggerWidth", 1}}),
         inProperties({{"enemyTriggerDistance", 1}, {"enemyTriggerWidth", 0.99}}), "polygon"},
        {"a strip's largest length", "PowerFireFrog", Play::made,
         inProperties({{"enemyTriggerDistance", 25000}, {"enemyTriggerWidth", 25000}}),
         inProperties({{"enemyTriggerDistance", 25001}, {"enemyTriggerWidth", 25000}}), "polygon"},
        {"a strip's largest width", "PowerFireFrog", Play::made,
         inProperties({{"enemyTriggerDistance", 25000}, {"enemyTriggerWidth", 25000}}),
         inProperties({{"enemyTriggerDistance", 25000}, {"enemyTriggerWidth", 25001}}), "polygon"},
    };
    // Each circle at both ends of what the physics takes.
    const struct Circle {
        const char* kind;
        Play play;
        const char* record;  ///< of the properties that holds the radius, if any
        const char* key;
    } circles[] = {
        {"PowerSpray", Play::tapped, nullptr, "radius"},
        {"PowerHit", Play::tapped, "explosion", "damageRadius"},
        {"PowerStandardShield", Play::made, nullptr, "innerRadius"},
        {"PowerElectricShield", Play::made, nullptr, "outerRadius"},
        {"PowerMine", Play::made, nullptr, "radius"},
        {"PowerMine", Play::steppedOn, "explosion", "radius"},
        {"PowerMine", Play::steppedOn, "explosion", "damageRadius"},
    };
    for (const Circle& circle : circles) {
        const auto radius = [&](double value) {
            const Record set{{circle.key, value}};
            return inProperties(circle.record ? Record{{circle.record, set}} : set);
        };
        const std::string name = fmt::format("{} {}", circle.kind, circle.key);
        cases.push_back({name + " least", circle.kind, circle.play, radius(0.1), radius(0.09), "radius"});
        cases.push_back({name + " largest", circle.kind, circle.play, radius(1e5), radius(100001), "radius"});
    }
    const Record pose{{"x", spot.x}, {"y", spot.y}, {"rotation", 0}, {"dropX", spot.x}, {"dropY", spot.y}};
    const auto play = [&](const Case& each, const Record& changes) {
        PowerupBench bench;
        uncheckedPowerup(bench, each.kind, pose.with(changes));
        switch (each.play) {
            case Play::made: break;
            case Play::tapped: bench.bare.touch(TouchPhase::began, spot + Vec2{0, 50}); break;
            case Play::steppedOn: bench.addSittingBug(spot + Vec2{10, 0}); break;
            case Play::blasted:
                // A mine as shipped, whose blast reaches this one, and a bug on it.
                uncheckedPowerup(bench, each.kind, pose.with({{"dropX", spot.x - 55}}));
                bench.addSittingBug(spot - Vec2{85, 0});
                break;
            case Play::chewing: bench.addSittingBug(spot + Vec2{0, 50}); break;
        }
        bench.bare.run(3s);
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_NO_THROW(play(each, each.atEnd));
        try {
            play(each, each.pastIt);
            ADD_FAILURE() << "no refusal";
        } catch (const DataError& refusal) {
            EXPECT_THAT(refusal.what(), testing::HasSubstr(each.fault));
        }
    }
}

// The player's file keeps the juice spent from 0 up: a power-up of a price below 0 takes it below, where the
// file loses it.
TEST(PowerupRangeEnds, APriceBelowZeroTakesTheJuiceSpentWhereTheFileLosesIt) {
    for (const int price : {0, -1}) {
        PowerupBench bench;
        bench.game.user_data.juiceSpent = 0;
        uncheckedPowerup(bench, "PowerFoodRestore", inProperties({{"price", price}}));
        ASSERT_EQ(bench.game.user_data.juiceSpent, price);
        const std::optional<UserData> reread = UserData::fromJson(bench.game.user_data.toJson());
        ASSERT_TRUE(reread);
        if (price == 0) {
            EXPECT_EQ(reread->juiceSpent, 0);
        } else {
            EXPECT_NE(reread->juiceSpent, price) << "the file keeps no juice spent below 0";
        }
    }
}

}  // namespace
}  // namespace vex
