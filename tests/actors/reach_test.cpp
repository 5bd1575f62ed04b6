// Values that the pawn table accepts, played to the end: each bug can still be reached and killed, and each
// one that is not killed still reaches the food.
#include "actors/bug_field.h"

namespace vex {
namespace {

struct Reach : testing::Test, BugField {
    /// A bug of that kind with a body of its own, as a `physicBody` of the table gives it.
    Handle<Enemy> spawnWithBody(std::string_view key, Vec2 at, float radius, const Record& properties = {}) {
        const Record body{
            {"radius", radius},
            {"density", 1},
            {"isSensor", true},
            {"isBullet", true},
            {"filter", Record{{"categoryBits", category::bug},
                              {"maskBits", category::food | category::sensor | category::mine}}}};
        return dynamic_cast<Enemy&>(
            field.CreateObject(pawns.record(key).with({{"x", at.x},
                                                       {"y", at.y},
                                                       {"rotation", utils::vec2deg(food().position() - at)},
                                                       {"physicBody", body},
                                                       {"properties", properties}})));
    }

    /// Eats the dish down to its last stage before the empty plate, where its outline is smallest.
    void eatAlmostAll() {
        food().hit(food().maxHealth - 1);
        step();
        foodHits = 0;
    }
};

TEST_F(Reach, ATinyJumperAimedBesideTheLastOfTheFoodStillBitesIt) {
    eatAlmostAll();
    // The lowest target that the table allows lies beside the last of the dish.
    const Record beside{{"minJumps", 0}, {"maxJumps", 0}, {"targetX", 220}, {"targetY", 140}};
    for (const float radius : {0.1f, 1.0f}) {
        const auto jumper = spawnWithBody("Jumper", {20, 20}, radius, beside);
        EXPECT_TRUE(runUntil([&] { return !jumper; }, 30s)) << "radius " << radius;
        EXPECT_EQ(foodHits, 1) << "radius " << radius;
        foodHits = 0;
        if (jumper) jumper->removeSelf();
    }
}

TEST_F(Reach, AJumperThatLandsOnTheFoodBitesWithItsFirstLeapThere) {
    const auto jumper = spawn("Jumper", {20, 20}, {{"minJumps", 0}, {"maxJumps", 0}});
    EXPECT_TRUE(runUntil([&] { return !jumper; }, 30s));
    EXPECT_EQ(foodHits, 1);
    EXPECT_EQ(backend.audio().playCount("jump.wav"), 1);
}

}  // namespace
}  // namespace vex
