#include "level_fixture.h"

namespace vex {
namespace {

// The kind of docs/recipes.md, word for word: it bolts for the food once it has been hurt.
class Tick : public Enemy {
public:
    using Enemy::Enemy;

private:
    void onTap(Vec2 point) override {
        Enemy::onTap(point);
        speed *= 2;
        updateTargetDirection();
    }
};

// Its registration, with the cockroach's pictures in place of baked ones of its own.
const MoreClasses defineTick = [](Battlefield& field) {
    field.defineBug<Tick>("Tick",
                          OwnPawn{.speed = 40, .rotationSpeed = 90, .health = 200, .imageStem = "cockroach"});
};

// The catalogue entry that the baker writes for a copy of the cockroach.
constexpr std::string_view tickArt =
    R"({"Tick": {"file": "images_iphone/bugs/cockroach_sprite", "w": 64, "h": 49,
    "start": 1, "count": 24, "sequences": {"walk": {"start": 1, "count": 24, "time": 600, "loop": 0},
    "walk_slow": {"start": 1, "count": 24, "time": 1200, "loop": 0}}}})";

/// The distance that a bug walks in a fifth of a second.
float stride(LevelBench& bench, Enemy& bug) {
    const Vec2 from = bug.position();
    bench.bare.run(200ms);
    return (bug.position() - from).length();
}

TEST(NewKind, AKindDefinedAsTheRecipeSaysComesFromItsSpawnerAndPlaysItsLevelToTheEnd) {
    LevelBench bench({}, contentSize, {{"creatures-tick.json", std::string(tickArt)}});
    defineLevelScreen(bench.game, bench.services, defineTick);
    bench.spoilConfig("pawns-config-iphone.xml", "</config>",
                      "<item name='Tick'><properties><score>30</score></properties></item></config>");
    bench.enter(event("LevelStarted", activate("Tick", pace(2, 1))));

    for (int kills = 0; kills < 2; ++kills) {
        Tick* tick = nullptr;
        while (!tick) {
            bench.bare.step();
            bench.field().apply<Tick>([&](Tick& bug) { tick = &bug; });
        }
        const Handle<Tick> alive = *tick;
        bench.bare.run(1s);  // on the field, and at its pace
        const float walked = stride(bench, *tick);
        EXPECT_NEAR(walked, 40 * 0.2f, 1);
        bench.bare.tap(tick->position());
        bench.bare.step();
        ASSERT_TRUE(alive) << "a tap takes 100 of its 200";
        EXPECT_NEAR(stride(bench, *tick), 2 * walked, 1);
        bench.bare.tap(tick->position());
        bench.bare.run(50ms);
        EXPECT_FALSE(alive);
    }
    EXPECT_EQ(LevelBench::count(bench.spawns, "TickSpawner"), 2);
    bench.bare.run(1500ms);
    EXPECT_EQ(bench.level->outcome(), Outcome::won);
    EXPECT_EQ(bench.stats.enemiesKilled, 2);
    EXPECT_GE(bench.stats.score, 60);
}

}  // namespace
}  // namespace vex
