/*
 * Plays the power-ups in a running level, from the purchase to the end of their effect, and checks
 * what they do to bugs, food, juice, icons and sounds. A test places bugs, buys through the
 * shopper, steps the level on, and then reads health, counts of live objects and the seconds a
 * state took to come. GoogleTest builds the fixture anew for each test, so the level, juice and
 * statistics start fresh. Rounds of a loop inside one test share them, and have to clear away what
 * would disturb the next round. Pauses are put in the middle of effects because their timers must
 * count play time alone.
 */
#include "actors/bugs/digger_bug.h"
#include "actors/powerups/frog.h"
#include "actors/powerups/frog_holder.h"
#include "actors/powerups/powerup_kinds.h"
#include "level/powerup_fixture.h"

namespace vex {
namespace {

// Tolerance in seconds for moments that can only be observed at the end of a frame. Where two
// timers follow each other, a test doubles it.
constexpr double aFewFrames = 0.06;

// The level bench as a GoogleTest fixture, which also keeps hold of the icon that shows how far a
// power-up is used up.
struct Powerups : testing::Test, PowerupBench {
    Powerups() {
        // Connected before a test can buy anything, so no icon is missed. A later icon replaces
        // the earlier one, and the cast to a reference throws if the added object is no Sprite.
        field().usageIconAdded.connect(*this,
                                       [this](DisplayObject& added) { icon = dynamic_cast<Sprite&>(added); });
    }

    // The icon added last. The handle turns false once its sprite is gone, which tests read as the
    // power-up being used up.
    Handle<Sprite> icon;
};

// The blast is at (100, 100): the bug 70 units away dies with the one that was tapped, and the one
// 160 units away lives.
TEST_F(Powerups, TwentyTapsBlastWhatIsNearThem) {
    const auto tough = addSittingBug({100, 100}, 3000);
    const auto near = addSittingBug({100, 170});
    const auto far = addSittingBug({100, 260});
    buy("PowerHit", 150);
    EXPECT_FALSE(canUse(field(), "PowerCatana")) << "the touch power-ups share one slot";

    bare.tap(tough->position());
    EXPECT_EQ(tough->health(), 3000) << "the tap itself does nothing";
    bare.run(100ms);
    EXPECT_FALSE(tough);
    EXPECT_FALSE(near);
    // Stands where the blast was, but comes after it: surviving the next second shows that the
    // blast strikes once and does not linger.
    const auto late = addSittingBug({100, 100});
    bare.run(1s);
    EXPECT_TRUE(far && late);

    // Eighteen taps, which with the one on the tough bug make nineteen, so the icon must stand at
    // 19/20 of its frames. They fall far from the two living bugs, which are needed later.
    for (int taps = 1; taps < 19; ++taps) bare.tap({400, 250});
    EXPECT_EQ(icon->frame(), icon->frameCount() * 19 / 20);
    bare.tap({400, 250});
    EXPECT_EQ(live("PowerHit"), 0);
    EXPECT_FALSE(icon);
    EXPECT_EQ(bare.backend.audio().playCount("hit.wav"), 20);

    // No frame passes between this tap and the check: without the power-up a tap hurts the bug
    // directly, where the tap above left the health at 3000 until the blast.
    bare.tap(far->position());
    EXPECT_TRUE(far->isDying()) << "taps squash again";
}

// Both ways to stop the play are tried against two blasts, one from a tap and one from a bomb bug.
// One power-hit serves both rounds, as two taps on bugs are far from its twenty.
TEST_F(Powerups, ABlastSetOffAsThePlayStopsWaitsForItToGoOn) {
    const std::pair<const char*, std::function<void()>> pauses[] = {
        {"the pause button", [this] { bare.tap(Shopper::pauseButton); }},
        {"leaving the game", [this] { game.engine.suspend(); }},
    };
    buy("PowerHit", 150);
    for (const auto& [pause, press] : pauses) {
        const auto tapped = addSittingBug({100, 100}, 300);
        bare.tap(tapped->position());
        // Pressed with no frame in between, so that the blast is still pending as the play stops.
        // The three seconds that follow would be ample for it if its timer ran on.
        press();
        bare.run(3s);
        EXPECT_EQ(tapped->health(), 300) << pause;
        shopper.closePanel();
        bare.run(200ms);
        EXPECT_FALSE(tapped) << "a tap just before " << pause;

        const auto near = addSittingBug({400, 130}, 300);
        const auto bomb = addBug("BombBug", {400, 100}, {{"speed", 0}, {"explosion", Record{{"force", 10}}}});
        bomb->onDamage(100);
        // Steps only until the explosion exists, so that the pause falls between its making and
        // its damage. The limit of ten frames keeps a bomb that never goes off from hanging the
        // test.
        for (int frame = 0; frame < 10 && live("Explosion") == 0; ++frame) bare.step();
        ASSERT_EQ(live("Explosion"), 1);
        press();
        bare.run(3s);
        shopper.closePanel();
        bare.run(1s);
        EXPECT_EQ(near->health(), 200) << "a bomb bug's blast just before " << pause;
        // The bug outlives the blast with 200 of its 300 health and would stand in the way of the
        // next round, which puts another at the same place.
        if (near) near->removeSelf();
    }
}

TEST_F(Powerups, AQuickSlashKillsEveryBugOnItsWayForFifteenSeconds) {
    buy("PowerCatana", 125);
    const Seconds start = field().playTime();
    const auto underFinger = addSittingBug({60, 260}, 300);
    // The finger jumps from x = 60 to x = 420 in one event, so no touch is ever reported at this
    // bug. It dies only if the blade cuts along the whole line between two events; the one 70
    // units beside the line must not.
    const auto skipped = addSittingBug({200, 260}, 3000);
    const auto beside = addSittingBug({300, 190});

    shopper.touch(TouchPhase::began, {60, 260});
    EXPECT_EQ(underFinger->health(), 200) << "a finger that is only put down is a tap";
    shopper.touch(TouchPhase::moved, {420, 260});
    shopper.touch(TouchPhase::ended, {420, 260});
    bare.step();
    EXPECT_FALSE(underFinger);
    EXPECT_FALSE(skipped);
    EXPECT_TRUE(beside);
    EXPECT_FALSE(field().bladeInUse);

    // Longer than the blade's fifteen seconds, so a timer that ran through the pause would have
    // ended it. The icon reaches its last frame after 14.5 seconds of play, which leaves the half
    // second checked below.
    takeABreak(20s);
    secondsUntil([&] { return icon->frame() == icon->frameCount(); });
    EXPECT_NEAR((field().playTime() - start).count(), 14.5, aFewFrames);
    EXPECT_NEAR(secondsLeftOf("PowerCatana"), 0.5, aFewFrames);
}

TEST_F(Powerups, TheBladeSwishesOnlyForFastStrokesHoweverManyEventsTheyMake) {
    buy("PowerCatana", 125);
    // Draws a stroke over eleven frames and returns how many sounds it started. The list of plays
    // is emptied first, so that earlier sounds don't count.
    const auto swishes = [&](float unitsPerFrame) {
        bare.backend.audio().plays.clear();
        Vec2 point{20, 280};
        shopper.touch(TouchPhase::began, point);
        for (int frame = 0; frame < 11; ++frame) {
            // The way of a frame is split over eight events: at 40 units a frame each event moves
            // only 5. A speed judged by single events would take the fast stroke for a slow one,
            // and a sound for each event would give far more than two.
            for (int event = 0; event < 8; ++event)
                shopper.touch(TouchPhase::moved, point += {unitsPerFrame / 8, 0});
            bare.step();
        }
        shopper.touch(TouchPhase::ended, point);
        return bare.backend.audio().plays.size();
    };
    EXPECT_EQ(swishes(20), 0);
    EXPECT_EQ(swishes(40), 2) << "at most one in 150 ms";
}

TEST_F(Powerups, AFingerThatLiftsOverThePauseButtonStopsSlashingAndSpraying) {
    for (const std::string kind : {"PowerCatana", "PowerSpray"}) {
        shopper.buy(kind, anywhere);
        shopper.drag({300, 100}, Shopper::pauseButton);
        bare.step();
        // Counted a frame after the finger has lifted. An unchanged number a second later shows
        // that no new cloud has been made.
        const int clouds = live("SprayParticle");
        bare.run(1s);
        EXPECT_FALSE(field().bladeInUse);
        EXPECT_EQ(live("SprayParticle"), clouds);
        EXPECT_EQ(loopsOf("spray.wav"), 0);
        // Lets the blade's fifteen seconds run out, since the spray needs the slot that the two
        // share.
        bare.run(15s);
    }
}

TEST_F(Powerups, EachCloudPoisonsOnceAndTheSprayFreesItsSlotWithTheLast) {
    // Given enough health to outlast the poison, so that its damage speed can still be read: three
    // clouds make 120, which is 40 from each.
    const auto bug = addSittingBug({100, 240}, 100000);
    buy("PowerSpray", 150);
    shopper.touch(TouchPhase::began, {140, 240});
    secondsUntil([&] { return live("SprayParticle") == 3; });
    EXPECT_EQ(loopsOf("spray.wav"), 1);
    shopper.touch(TouchPhase::ended, {140, 240});
    bare.step();
    EXPECT_EQ(bug->damageSpeed(), 120);
    // Stopping and resuming could report the bug's contacts with the clouds afresh; counting those
    // three again would raise the damage speed to 240.
    takeABreak();
    bare.run(100ms);
    EXPECT_EQ(bug->damageSpeed(), 120) << "a pause is no new contact";

    shopper.touch(TouchPhase::began, {400, 240});
    secondsUntil([&] { return !icon; });
    // Sixty clouds use the spray up, the three of the first touch included, as they are still
    // alive.
    EXPECT_EQ(live("SprayParticle"), 60);
    EXPECT_EQ(loopsOf("spray.wav"), 0);
    shopper.touch(TouchPhase::ended, {400, 240});

    buy("PowerHit", 150);
    // The spray itself lives seven seconds longer than its icon. Its end must not clear the slot,
    // which the power-hit has taken in the meantime, so the checks after it look at the new owner.
    EXPECT_NEAR(secondsLeftOf("PowerSpray"), 7, aFewFrames);
    EXPECT_FALSE(canUse(field(), "PowerSpray")) << "the slot is the power-hit's now";
    EXPECT_TRUE(field().powerhitActive);
    bare.run(400ms);
    EXPECT_EQ(live("SprayParticle"), 0);
}

TEST_F(Powerups, TheFoodCanBeRestoredOnlyWhileItIsBitten) {
    EXPECT_FALSE(canUse(field(), "PowerFoodRestore"));
    addBug("SmallBug", {160, 160});
    secondsUntil([&] { return field().food->health() < 1500; });
    buy("PowerFoodRestore", 1000);
    // Back at full health, the food can't be restored again, which is why the cell is disabled at
    // the end.
    EXPECT_EQ(field().food->health(), 1500);
    EXPECT_EQ(live("PowerFoodRestore"), 0);
    EXPECT_FALSE(shopper.panel().cell("PowerFoodRestore")->isEnabled());
}

TEST_F(Powerups, AFreezeHoldsThenFreezesThenThaws) {
    const auto bug = addBug("SmallBug", {20, 160});
    // The open panel stops the play, so the place read next is still the bug's place when the
    // freeze is bought.
    shopper.openPanel();
    const Vec2 place = bug->position();
    buy("PowerFreeze", 150);
    EXPECT_EQ(live("FreezeEffect"), 1);
    EXPECT_NEAR(secondsUntil([&] { return bug->isFrozen(); }), 1.25, aFewFrames);
    takeABreak();
    EXPECT_EQ(live("FreezeEffect"), 0) << "the opening plays once";
    EXPECT_NEAR(secondsLeftOf("PowerFreeze"), 8 - 1.25, aFewFrames);
    // Unmoved since the purchase: the bug was held during the 1.25 seconds before it froze as well
    // as after. The eight seconds count from the purchase, so 6.75 were left.
    EXPECT_EQ(bug->position(), place);
    bare.run(1s);
    EXPECT_NEAR(bug->position().x - place.x, 38, 2);

    buy("PowerFreeze", 150);
    // Past the 1.25 seconds of the opening, so the tap meets a frozen bug and counts as a frozen
    // kill.
    bare.run(2s);
    bare.tap(bug->position());
    EXPECT_LT(secondsLeftOf("PowerFreeze"), aFewFrames) << "it ends with the last frozen bug";
    EXPECT_EQ(stats.enemiesKilledFrozen, 1);
    // Ending early must release the spawners just as running out does; a freeze left over here
    // would keep them stopped.
    EXPECT_EQ(field().spawnerFreezes, 0);
}

TEST_F(Powerups, NapalmBurnsAllButADiggerInTheGround) {
    const auto digger = addBug("DiggerBug", {20, 20});
    // Napalm spares the digger only in the ground, so the purchase waits until it has dug in.
    secondsUntil([&] { return dynamic_cast<DiggerBug&>(*digger).isDigging(); });
    const auto tough = addSittingBug({400, 260}, 9000);
    buy("PowerNapalm", 250);
    EXPECT_NEAR(secondsLeftOf("PowerNapalm"), 1, aFewFrames);
    EXPECT_FALSE(tough);
    ASSERT_TRUE(digger);
    EXPECT_FALSE(digger->isPaused());
}

TEST_F(Powerups, ASlowDownHalvesThePaceForFifteenSeconds) {
    // Slow enough to be still on its way when the fifteen seconds are over and its full pace is
    // checked.
    const auto bug = addBug("SmallBug", {20, 20}, {{"speed", 10}});
    buy("PowerSlowDown", 150);
    bare.step();
    EXPECT_NEAR(bug->velocity().length(), 5, 0.01);
    EXPECT_EQ(field().spawnerSpeedCoef, 0.5);
    EXPECT_NEAR(secondsLeftOf("PowerSlowDown"), 15, aFewFrames);
    bare.run(50ms);
    EXPECT_NEAR(bug->velocity().length(), 10, 0.01);
    EXPECT_EQ(field().spawnerSpeedCoef, 1);
}

TEST_F(Powerups, TheRadarShowsNinjasForThirtySeconds) {
    const auto early = addBug("NinjaBug", {20, 20}, {{"speed", 1}});
    ASSERT_FALSE(early->isShown());
    buy("PowerUnmask", 50);
    EXPECT_NEAR(secondsUntil([&] { return !early->isPaused(); }), 0.7, aFewFrames)
        << "a second from the drop";
    // Comes after the radar has taken effect, to show that it also reveals ninjas that arrive
    // later. The 1.7 seconds taken off below are the 0.7 until the reveal and the second run here.
    const auto late = addBug("NinjaBug", {20, 300}, {{"speed", 1}});
    bare.run(1s);
    EXPECT_TRUE(early->isShown() && late->isShown());
    EXPECT_NEAR(secondsLeftOf("PowerUnmask"), 30 - 1.7, aFewFrames);
    bare.run(1s);
    EXPECT_FALSE(early->isShown() || late->isShown());
}

TEST_F(Powerups, ABugSetsOffAMineAndTheMineItsNeighbour) {
    buy("PowerMine", 30, {80, 240});
    buy("PowerMine", 30, {170, 260});
    buy("PowerMine", 30, {420, 240});
    // Mines left alone must neither go off nor set off each other, near as the first two are.
    bare.run(5s);
    const auto bug = addSittingBug({70, 220}, 900);
    // The bug lights the first mine, which goes off after 0.5 seconds. Its blast reaches the
    // second, 92 units away, which follows 0.15 seconds later; the third, 250 units farther,
    // stays.
    EXPECT_NEAR(secondsUntil([&] { return live("PowerMine") == 2; }), 0.5, aFewFrames);
    EXPECT_NEAR(secondsUntil([&] { return live("PowerMine") == 1; }), 0.15, aFewFrames);
    bare.run(2s);
    EXPECT_FALSE(bug);
    EXPECT_EQ(live("PowerMine"), 1);
}

TEST_F(Powerups, ABlastCutsABurningFuseShort) {
    buy("PowerMine", 30, {80, 240});
    buy("PowerMine", 30, {170, 260});
    addSittingBug({50, 240});
    bare.run(400ms);
    // Lights the second mine 0.4 seconds after the first. Its own fuse would last 0.5 seconds
    // more, but the first mine goes off in 0.1 and sets it off 0.15 later, so both are gone after
    // 0.25.
    addSittingBug({220, 280});
    EXPECT_NEAR(secondsLeftOf("PowerMine"), 0.1 + 0.15, 2 * aFewFrames);
}

TEST_F(Powerups, MinesKeepAwayFromTheFoodAndNumberTenAtMost) {
    // The limit lies between 55 and 56 units from the centre: the nearer drop makes no mine and
    // costs nothing. Of the eleven drops at 56, ten are paid for at 30 each.
    shopper.drop("PowerMine", contentCenter + Vec2{55, 0});
    EXPECT_EQ(juice(), wealth);
    for (int i = 0; i < 11; ++i) shopper.drop("PowerMine", contentCenter + Vec2{56, 0});
    EXPECT_EQ(live("PowerMine"), 10);
    EXPECT_EQ(juice(), wealth - 300);
}

TEST_F(Powerups, AShieldKeepsBugsWaitingThroughAnyNumberOfPauses) {
    const auto trapped = addSittingBug({200, 160});
    // Fast enough to reach the food within a second if the shield did not stop it, as the bite
    // after the shield's end shows.
    const auto runner = addBug("SmallBug", {400, 160}, {{"speed", 200}});
    buy("PowerStandardShield", 75);
    const Seconds start = field().playTime();
    EXPECT_FALSE(canUse(field(), "PowerElectricShield"));
    bare.run(1s);
    EXPECT_FALSE(trapped);
    ASSERT_TRUE(runner && runner->isStoppedByShield());

    const Vec2 place = runner->position();
    for (int i = 0; i < 5; ++i) takeABreak(100ms);
    // Called to play on until the shield is gone; the result is dropped, because the duration is
    // measured from the purchase instead.
    secondsLeftOf("PowerStandardShield");
    EXPECT_NEAR((field().playTime() - start).count(), 15, aFewFrames);
    ASSERT_TRUE(runner);
    EXPECT_EQ(runner->position(), place);
    EXPECT_EQ(field().food->health(), 1500);
    bare.run(1s);
    EXPECT_EQ(field().food->health(), 1400);
}

TEST_F(Powerups, AnElectricShieldShocksEachBugOnceARing) {
    const auto walker = addBug("SmallBug", {330, 160});
    const auto giant = addSittingBug({173, 160}, 2500);
    buy("PowerElectricShield", 150);
    bare.run(1s);
    EXPECT_FALSE(walker);
    EXPECT_EQ(stats.enemiesKilledElectric, 1);
    takeABreak();
    EXPECT_NEAR(secondsLeftOf("PowerElectricShield"), 14, aFewFrames);
    // The sitting bug loses 1000 over the shield's whole life. Shocks repeated while it stays in
    // touch, or after the pause, would cost it more.
    EXPECT_EQ(giant->health(), 1500);
}

TEST_F(Powerups, EachFrogEatsItsFillAndLeavesItsSeat) {
    struct Case {
        std::string kind;
        int price;
        int meals;
        double secondsPerMeal;  // reloading, the tongue and chewing
    };
    for (const Case& frog : {Case{"PowerTreeFrog", 50, 10, 3.2}, Case{"PowerDartFrog", 125, 25, 2.2},
                             Case{"PowerFireFrog", 250, 50, 0.7}}) {
        SCOPED_TRACE(frog.kind);
        buy(frog.kind, frog.price);
        EXPECT_EQ(loopsOf("frog.wav"), 1);
        const auto outOfReach = addSittingBug({60, 20});
        const int killedBefore = stats.enemiesKilled;
        // One bug more than the frog can eat, so that it leaves because it is full and not because
        // nothing is left.
        for (int i = 0; i <= frog.meals; ++i) addSittingBug({150, 70});

        const double seconds = secondsUntil([&] { return live(frog.kind) == 0; }, 90s);
        // Allows up to 0.1 seconds a meal for steps that end on whole frames, and a second for
        // leaving. For the tree frog that is 10 * 3.25 + 1 = 33.5, give or take 0.5.
        EXPECT_NEAR(seconds, frog.meals * (frog.secondsPerMeal + 0.05) + 1, frog.meals * 0.05);
        EXPECT_EQ(stats.enemiesKilled - killedBefore, frog.meals);
        EXPECT_TRUE(outOfReach);
        EXPECT_EQ(loopsOf("frog.wav"), 0);
        field().apply<Enemy>(&Enemy::removeSelf);
    }
}

TEST_F(Powerups, FrogsSitOneToAHolderAndLeaveSomeBugsAlone) {
    shopper.drop("PowerTreeFrog", {60, 260});
    shopper.drop("PowerTreeFrog", anywhere);
    shopper.drop("PowerFireFrog", anywhere);
    // The price of a single tree frog: the other tree frog and the fire frog dropped on the same
    // spot were not taken and cost nothing.
    EXPECT_EQ(juice(), wealth - 50);
    field().apply<FrogHolder>([&](FrogHolder& holder) {
        if (holder.isFree()) shopper.drop("PowerFireFrog", holder.seat());
        EXPECT_FALSE(holder.displayObject.isVisible);
    });
    // Counts frogs of any kind: the tree frog and a fire frog on each holder that was free. With
    // no seat left, the cell of the third kind is disabled too.
    EXPECT_EQ(Powerup::getCounter<Frog>(field()), 4);
    EXPECT_FALSE(shopper.panel().cell("PowerDartFrog")->isEnabled());
    shopper.closePanel();
    EXPECT_EQ(loopsOf("frog.wav"), 1) << "they share one voice";

    for (const char* pawn : {"Egg", "QueenBug", "Incognito", "NinjaBug"})
        addBug(pawn, {335, 255}, {{"speed", 0}, {"spawnLimit", 0}});
    // Twice the time that a fire frog needs for a meal, so a bug it would take could not go
    // uneaten.
    bare.run(1500ms);
    field().apply<Frog>([](Frog& frog) { EXPECT_EQ(frog.totalEatenBugs(), 0); });
}

TEST_F(Powerups, ABugWalksAroundAFrogToTheFood) {
    buy("PowerTreeFrog", 50);
    const auto bug = addBug("SmallBug", {90, 40}, {{"health", 9000}, {"rotationSpeed", 360}});
    secondsUntil([&] { return bug->target() != contentCenter; });
    // The frog sits at (200, 120), and the bug heads for a point 50 units from it instead of the
    // food. Once that point is passed, the target must go back to the centre, or the bug would
    // never bite.
    EXPECT_NEAR((bug->target() - Vec2{200, 120}).length(), 50, 0.1);
    EXPECT_GT(bug->target().y, 120) << "the waypoint on its own side";
    secondsUntil([&] { return bug->waypointPassed; });
    EXPECT_EQ(bug->target(), contentCenter);
    secondsUntil([&] { return !bug; });
    EXPECT_EQ(field().food->health(), 1400);
}

TEST_F(Powerups, BladeAndSprayWorkWithoutWhatTheyDrawWith) {
    for (const auto& [kind, key] : {std::pair{"PowerCatana", "slashLayer"}, {"PowerSpray", "images"}}) {
        const auto bug = addSittingBug({100, 100}, 1);
        // Made directly in the field, past the shop, because the record is changed: a text stands
        // where the power-up expects what it draws with. The blade must still cut and the spray
        // still poison.
        DefaultObject& powerup = field().CreateObject(
            level->panel()->cell(kind)->config.with({{"properties", Record{{key, "spoilt"}}}}));
        bare.touch(TouchPhase::began, {100, 140});
        bare.touch(TouchPhase::moved, {100, 100});
        bare.run(1s);
        bare.touch(TouchPhase::ended, {100, 100});
        EXPECT_FALSE(bug) << kind;
        // Removed by hand so that it does not answer the touches of the next round.
        powerup.removeSelf();
    }
}

}  // namespace
}  // namespace vex
