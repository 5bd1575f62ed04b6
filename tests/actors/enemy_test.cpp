/*
 * Puts single bugs and the dish into scripted situations and compares positions, health and
 * recorded kills. A test spawns bugs, sends them touches, blasts, ice or shields, and runs the
 * game clock. Kills and changes of the dish show a step after their cause, so a step stands before
 * such checks. Several numbers follow from the defaults: a bug spawned without a position starts
 * at 60, 160, and a SmallBug walks 38 a second and bites 100 off a dish of 1500.
 */
#include "actors/bug_field.h"

namespace vex {
namespace {

struct EnemyTest : testing::Test, BugField {};

TEST_F(EnemyTest, WalksAtItsSpeedBitesOnceAndEarnsNothing) {
    const auto bug = spawn("SmallBug");
    run(1s);
    EXPECT_NEAR(bug->position().x, 60 + 38, 1.5);
    // Sent twice on purpose: the speed is halved once, from 38 to 19, and not again to 9.5.
    bug->slowdown(true);
    bug->slowdown(true);
    step();
    EXPECT_NEAR(bug->velocity().x, 19, 0.01);
    EXPECT_EQ(bug->sequence(), "walk_slow");

    ASSERT_TRUE(runUntilEmpty());
    EXPECT_EQ(food().health(), 1400);
    EXPECT_EQ(backend.audio().playCount("bite.wav"), 1);
    EXPECT_TRUE(kills.empty());
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(game.vars.currentLevel.averageScore, 100);
}

// The first tap makes the bug dying at once, but the kill is recorded in the next step. The second
// tap falls in between and must add neither a kill nor a splash.
TEST_F(EnemyTest, TwoTapsInOneFrameKillOnceAFrameLater) {
    const auto bug = spawn("SmallBug");
    tap(bug->position());
    tap(bug->position());
    EXPECT_TRUE(bug->isDying());
    EXPECT_TRUE(kills.empty());
    step();
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(all("Splash").size(), 1u);
    EXPECT_EQ(field.aliveCounter, 0);
}

TEST_F(EnemyTest, LeavesTouchesToThePowerHitAndDiesUnderTheBlade) {
    int passedOn = 0;
    // Counts the touches that the bug lets through to the field: one during the power hit and one
    // under the blade, hence 2 at the end.
    engine.touches.listen(field, [&](const TouchEvent&) { return ++passedOn > 0; });
    const auto bug = spawn("ArmoredBug");
    field.powerhitActive = true;
    touch(TouchPhase::began, bug->position());
    EXPECT_EQ(bug->health(), 300);

    field.powerhitActive = false;
    field.bladeInUse = true;
    touch(TouchPhase::moved, bug->position());
    EXPECT_TRUE(bug->isDying());
    EXPECT_EQ(passedOn, 2);
}

TEST_F(EnemyTest, NoKindHidesALiftedFingerFromTheBladeAndTheSpray) {
    int lifts = 0;
    engine.touches.listen(field, [&](const TouchEvent& touch) { return (lifts += touch.isOver()) > 0; });
    const auto digger = spawn("DiggerBug", {20, 20});
    ASSERT_TRUE(runUntil([&] { return digger->immuneToExplosion(); }));
    for (const auto& bug : {digger, spawn("QueenBug", {400, 60}), spawn("Egg", {400, 260})})
        tap(bug->position());
    EXPECT_EQ(lifts, 3);
}

TEST_F(EnemyTest, ABugThatIsLeavingIgnoresIceAndBlastsButGivesBackItsHold) {
    const auto dying = spawn("SmallBug");
    dying->onDamage(100);
    dying->displayObject.position = food().position();
    engine.physics.advance(0s);
    const auto biting = spawn("SmallBug", food().position());
    engine.physics.advance(0s);

    // From here on both bugs are held, and they must still be gone within 200 ms. The dying one
    // makes the single kill; the one that has bitten makes none, and its bite leaves 1400 of 1500.
    field.pause();
    field.apply<Enemy>(&Enemy::stayOnPause, true);
    field.resume();
    biting->onDamage(100);
    field.apply<Enemy>(&Enemy::hit, Blast{{50, 0}, 100});
    field.apply<Enemy>(&Enemy::freeze);
    run(200ms);
    EXPECT_EQ(field.aliveCounter, 0);
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(food().health(), 1400);
}

TEST_F(EnemyTest, IceStopsWalkAndPoisonAndShattersWhatIsOutOfReach) {
    const auto bug = spawn("ArmoredBug");
    const auto near = spawn("SmallBug", {-20, 100});
    // Only six units further out than the bug before it: at x -26 the ice shatters a bug, at x -20
    // it just freezes it.
    const auto far = spawn("SmallBug", {-26, 200});
    bug->addDamageSpeed(100);
    field.apply<Enemy>(&Enemy::freeze);
    run(1s);
    EXPECT_FALSE(far);
    EXPECT_TRUE(near->isFrozen());
    // The poison takes 100 a second but waits while the bug is frozen. One second after the thaw
    // 300 has become 200.
    EXPECT_EQ(bug->health(), 300);
    EXPECT_EQ(bug->position(), (Vec2{60, 160}));

    bug->unfreeze();
    run(1s);
    EXPECT_NEAR(bug->health(), 200, 2);
    bug->freeze();
    tap(bug->position());
    step();
    EXPECT_EQ(kills.back().className, "ArmoredBug");
    EXPECT_EQ(kills.back().deathType, DeathType::frozen);
}

TEST_F(EnemyTest, IceIsAsLargeAsTheWalkingBugEvenOnASharedSheet) {
    for (const char* key : {"QueenBug", "SplitterLarva"}) {
        const auto bug = spawn(key);
        bug->freeze();
        const auto parts = dynamic_cast<Group&>(bug->displayObject).children();
        EXPECT_EQ(parts.back()->size(), parts.front()->boundsInParent().size()) << key;
    }
}

TEST_F(EnemyTest, StaysPausedUntilItsLastHoldIsGone) {
    field.pause();
    const auto bug = spawn("SmallBug");
    // Releases and holds balance over the whole test, two of each, although a release comes first.
    // The field's resume, the ice and the tap in between must not wake the bug.
    bug->stayOnPause(false);
    bug->stayOnPause(true);
    bug->stayOnPause(true);
    field.resume();
    bug->freeze();
    tap(bug->position());
    EXPECT_TRUE(bug->isPaused());
    EXPECT_TRUE(bug->isFrozen());
    bug->stayOnPause(false);
    bug->onResume();
    EXPECT_FALSE(bug->isPaused());
}

TEST_F(EnemyTest, OnlyTheShieldThatStoppedItLetsItGoAndIceDoesNotSlideThen) {
    const auto bug = spawn("SmallBug");
    step();
    // The two layers serve as two shields. The front one did not stop the bug, so its end changes
    // nothing; the end of the back one restores the full 38.
    bug->onShieldCollosion(*layers.back);
    bug->onShieldDestroyed(*layers.front);
    run(100ms);
    EXPECT_EQ(bug->velocity(), Vec2{});
    bug->onShieldDestroyed(*layers.back);
    EXPECT_NEAR(bug->velocity().x, 38, 0.01);

    bug->onShieldCollosion(*layers.back);
    // The ice arrives while the shield still holds the bug, so the release finds it frozen and
    // must leave the velocity at zero.
    bug->freeze();
    bug->onShieldDestroyed(*layers.back);
    EXPECT_EQ(bug->velocity(), Vec2{});
}

TEST_F(EnemyTest, BlastDamageIsDealtEvenIfIceOrAStunEndsTheFlight) {
    const auto frozen = spawn("SmallBug");
    const auto slug = spawn("SlugBug", {400, 160});
    field.apply<Enemy>(&Enemy::hit, Blast{{0, 10}, 100});
    frozen->freeze();
    frozen->unfreeze();
    tap(slug->position() + Vec2{0, 5});
    run(2s);
    EXPECT_EQ(kills.size(), 2u);
}

// The radius is speed over turning rate: 60 a second over 30 degrees, or 0.524 radians, a second
// gives about 115. Both bugs have to bite in the end, which leaves 1300 of 1500.
TEST_F(EnemyTest, NeitherCirclesATargetNorWalksOffForEver) {
    // Its turning circle has a radius of 115, and the food lies in the middle of it.
    field.CreateObject(
        pawns.record("SmallBug")
            .with({{"x", 240}, {"y", 45}, {"properties", Record{{"speed", 60}, {"rotationSpeed", 30}}}}));
    EXPECT_TRUE(runUntilEmpty());

    spawn("SmallBug")->setTarget({60, 10});
    EXPECT_TRUE(runUntilEmpty());
    EXPECT_EQ(food().health(), 1300);
}

TEST_F(EnemyTest, FoodShowsItsStagesAndTheEmptyPlateOnlyAtTheEnd) {
    food().hit(50);
    food().hit(50);
    step();
    EXPECT_EQ(foodHits, 1);
    EXPECT_EQ(food().currentImg(), 12);
    // With 100 gone already, 1390 more leave 10. So little food still shows image 2; image 1 waits
    // until the health is zero.
    food().hit(1390);
    step();
    EXPECT_EQ(food().currentImg(), 2);
    food().hit(100);
    step();
    EXPECT_EQ(food().currentImg(), 1);
    EXPECT_EQ(food().health(), 0);
}

TEST_F(EnemyTest, FoodRestoredInMidFadeStaysWholeAndUnderItsCover) {
    food().hit(100);
    step();
    food().deactivate();
    food().restore();
    run(500ms);
    const DisplayObject& whole = all("Foodpart").back()->displayObject;
    EXPECT_TRUE(whole.isVisible);
    EXPECT_EQ(whole.alpha, 1);

    const auto bug = spawn("SmallBug", food().position());
    // Until activate() the food takes neither this hit nor a bite from the bug lying on it, so its
    // health stays at 1500.
    food().hit(100);
    run(200ms);
    EXPECT_EQ(food().health(), 1500);
    ASSERT_TRUE(bug);
    food().activate();
    step();
    EXPECT_TRUE(bug->isBiting());
}

TEST(FoodTest, EveryStageOfEveryDishIsWithinReachOfThePointThatBugsAimAt) {
    for (const char* dish : {"food1", "food2", "food3"}) {
        BugField bench(dish);
        for (int stage = 13; stage > 1; --stage) {
            ASSERT_EQ(bench.food().currentImg(), stage);
            // One bite takes 1500 / 13, about 115, and moves the dish on by one stage. At speed 0
            // the bug cannot come closer, so it bites only if that stage's outline reaches the
            // point.
            bench.spawn("SmallBug", bench.food().position(), {{"speed", 0}, {"damage", 1500.0 / 13}});
            bench.run(300ms);
            ASSERT_EQ(bench.field.aliveCounter, 0) << dish << " at stage " << stage;
        }
    }
}

TEST_F(EnemyTest, PawnsCarryTheirOffspringAsConfigured) {
    EXPECT_EQ(pawns.entries().size(), 27u);
    const auto inside = [](const Record& pawn, const char* key) {
        return pawn.record("properties").record(key);
    };
    const Record hatched = inside(inside(pawns.record("QueenBug"), "egg"), "larva");
    EXPECT_EQ(hatched.record("properties").integer("score"),
              pawns.record("PinkLarva").record("properties").integer("score", -1));
}

}  // namespace
}  // namespace vex
