/*
 * Plays power-ups, alone and in pairs, in a level full of bugs, and checks that they leave no
 * hold, sound or icon behind. The fixture starts the level and lets bugs come before a test buys
 * anything. Tests then buy with start, pass time with play, and use up what is left with outlast,
 * unless a restart clears the field. They all finish in expectNothingLingers, which also plays on
 * to see that bugs still come and that a pause still ends.
 */
#include "actors/powerups/powerup_kinds.h"
#include "level/powerup_fixture.h"

namespace vex {
namespace {

/// Waves of the bugs that answer power-ups in ways of their own, or bring others into the world.
std::string busyScript() {
    std::string actions;
    for (const char* kind : {"SmallBug", "DiggerBug", "QueenBug", "PinkMamaBug", "NinjaBug", "SlugBug",
                             "Jumper", "BombBug", "BigFly", "ColoradoBug"})
        actions += activate(kind, pace(1000, 3));
    return event("LevelStarted", actions);
}

struct Melee : PowerupBench {
    static constexpr TouchId restingFinger = 7;

    Melee() : PowerupBench(busyScript()) {
        // A second power-up may be bought while the finger of the first still rests on the screen,
        // as with PowerSpray, 1000, PowerFreeze.
        game.engine.touches.multitouch = true;
        // Connected before the first purchase, so that no icon is missed.
        field().usageIconAdded.connect(*this, [this](DisplayObject& icon) { icons.emplace_back(icon); });
        play(4500ms);
    }

    /// The food heals as fast as it is eaten, so the level is never lost.
    void play(Millis duration) {
        // Measured on the engine's clock, so a duration of 0 plays no frame at all.
        for (const Millis end = game.engine.now() + duration; game.engine.now() < end;) {
            bare.step();
            if (field().food->health() < 1000) field().food->restore();
        }
    }

    /// Buys it and, if it is worked by a finger, leaves a finger on the screen.
    void start(const std::string& kind) {
        // play keeps the food whole, which would leave PowerFoodRestore nothing to heal. The frame
        // after the hit is a bare step because play would heal it at once.
        field().food->hit(1);
        bare.step();
        shopper.buy(kind, anywhere);
        // The count runs over the whole test, so one test cannot start the same kind twice.
        ASSERT_EQ(stats.powerups[kind], 1) << kind;
        if (kind != "PowerSpray" && kind != "PowerCatana") return;
        shopper.touch(TouchPhase::began, contentCenter, restingFinger);
        shopper.touch(TouchPhase::moved, {300, 200}, restingFinger);
    }

    /// Spends what only the player can spend, and waits for the rest to run out.
    void outlast() {
        shopper.touch(TouchPhase::cancelled, {}, restingFinger);
        // Taps go to x 20, 130, 240 and 350 in turn, then to 20 again. At 200 ms each, 100 rounds
        // give up after 20 seconds of play.
        for (int i = 0; i < 100 && live("PowerHit") + live("PowerSpray") > 0; ++i) {
            // Never twice in one place: a queen stunned there would take every touch.
            shopper.touch(TouchPhase::began, {20 + 110.0f * (i % 4), 315});
            play(200ms);
        }
        // The loop only begins touches, so its last one is still down here.
        shopper.touch(TouchPhase::cancelled, {});
        // Has to be longer than any effect that expectNothingLingers wants gone.
        play(31s);
    }

    void winAndGoOn() {
        // Written before the pop-up closes, so that the next level finds it when it loads. The
        // current level must have a next one.
        writeScript(*game.vars.levelToLoad->next, busyScript());
        field().apply<Enemy>(&Enemy::removeSelf);
        field().invokeEvent("_allEnemiesDead");
        bare.run(200ms);
        ASSERT_TRUE(window.nextLevelFunction);
        closePopUp(window.nextLevelFunction);
    }

    void expectNothingLingers() {
        Battlefield& now = field();
        EXPECT_FALSE(now.isPaused());
        now.apply<Enemy>([](Enemy& bug) {
            EXPECT_FALSE(bug.isPaused() || bug.isFrozen() || bug.isStoppedByShield()) << bug.className;
            EXPECT_EQ(bug.speedCoef(), 1) << bug.className;
        });
        EXPECT_EQ(now.spawnerFreezes + now.liveFreezes + now.liveRadars, 0);
        EXPECT_EQ(now.spawnerSpeedCoef, 1);
        EXPECT_FALSE(now.powerhitActive || now.bladeInUse);
        EXPECT_TRUE(now.food->isActive());
        EXPECT_EQ(loopsOf("spray.wav"), 0);
        // Frogs may still be alive here, and each accounts for one loop: a tree frog and a fire
        // frog make two.
        EXPECT_EQ(loopsOf("frog.wav"), live("PowerTreeFrog") + live("PowerDartFrog") + live("PowerFireFrog"));
        for (const auto& icon : icons) EXPECT_FALSE(icon);
        // Whole food is why PowerFoodRestore is left out.
        for (const std::string& kind : powerupKinds)
            EXPECT_TRUE(kind == "PowerFoodRestore" || canUse(now, kind)) << kind;

        // A hold that was never given back shows only at the next pause.
        const std::size_t spawned = spawns.size();
        play(3500ms);
        EXPECT_GT(spawns.size(), spawned);
        takeABreak(0s);
        now.apply<Enemy>([](Enemy& bug) { EXPECT_FALSE(bug.isPaused()) << bug.className; });
    }

    // Handles turn false once their icon is gone, so they can be asked at the end.
    std::vector<Handle<DisplayObject>> icons;
};

struct EachPowerup : testing::TestWithParam<std::string>, Melee {};

TEST_P(EachPowerup, OutlivesPausesAndReadsNothingFromDisk) {
    // Drops what the level itself loaded, so that only loads from the purchase onwards count.
    bare.backend.loads.clear();
    start(GetParam());
    // The breaks fall after 0.1, 1.2 and 4.2 seconds of play in all.
    for (const Millis pauseAfter : {100ms, 1100ms, 3000ms}) {
        play(pauseAfter);
        takeABreak(2s);
    }
    outlast();
    expectNothingLingers();
    for (const auto& load : bare.backend.loads) ADD_FAILURE() << load.file << " was not preloaded";
}

TEST_P(EachPowerup, RunsOutInTheNextLevel) {
    start(GetParam());
    play(100ms);
    // The power-up has to cross into the next level, neither lost nor doubled.
    const int before = live(GetParam());
    winAndGoOn();
    EXPECT_EQ(live(GetParam()), before);
    outlast();
    expectNothingLingers();
}

TEST_P(EachPowerup, IsGoneAfterARestart) {
    const std::size_t shownAtFirst = level->children().size();
    // Kinds that add nothing to the level's children wait the full 1.5 seconds.
    start(GetParam());
    // Long enough for the white flash of the freeze and of the napalm.
    secondsUntil([&] { return level->children().size() > shownAtFirst; }, 1.5s);
    level->restartLevelFunction();
    EXPECT_EQ(level->children().size(), shownAtFirst);
    EXPECT_EQ(field().countFiltered<Powerup>([](Powerup&) { return true; }), 0);
    bare.step();
    expectNothingLingers();
}

INSTANTIATE_TEST_SUITE_P(Overlaps, EachPowerup, testing::ValuesIn(powerupKinds),
                         [](const auto& info) { return info.param; });

struct Pair {
    std::string first;
    int millisBetween;
    std::string second;
};

struct TwoPowerups : testing::TestWithParam<Pair>, Melee {};

TEST_P(TwoPowerups, LeaveNoBugHeld) {
    start(GetParam().first);
    play(Millis(GetParam().millisBetween));
    // One bug is there when the second power-up starts, and another comes just after it.
    addBug("DiggerBug", {30, 290});
    start(GetParam().second);
    addBug("SmallBug", {450, 290});

    play(1400ms);
    // Asks only about pauses, since a freeze or slowdown may still be running.
    field().apply<Enemy>([](Enemy& bug) { EXPECT_FALSE(bug.isPaused()) << bug.className; });
    takeABreak(0s);
    field().apply<Enemy>([](Enemy& bug) { EXPECT_FALSE(bug.isPaused()) << bug.className; });
    outlast();
    expectNothingLingers();
}

// The two kinds of a pair must differ, and no row may repeat, since the row makes the test's name.
const Pair pairs[] = {
    {"PowerFreeze", 0, "PowerUnmask"},          {"PowerFreeze", 1200, "PowerUnmask"},
    {"PowerFreeze", 3000, "PowerUnmask"},       {"PowerUnmask", 0, "PowerFreeze"},
    {"PowerFreeze", 0, "PowerNapalm"},          {"PowerFreeze", 700, "PowerNapalm"},
    {"PowerFreeze", 3000, "PowerNapalm"},       {"PowerNapalm", 0, "PowerFreeze"},
    {"PowerNapalm", 900, "PowerUnmask"},        {"PowerUnmask", 0, "PowerNapalm"},
    {"PowerSlowDown", 14000, "PowerFreeze"},    {"PowerStandardShield", 14500, "PowerFreeze"},
    {"PowerFreeze", 2000, "PowerHit"},          {"PowerSpray", 1000, "PowerFreeze"},
    {"PowerStandardShield", 3000, "PowerMine"}, {"PowerElectricShield", 0, "PowerFoodRestore"},
};

// The second row becomes PowerFreeze_1200_PowerUnmask; GoogleTest takes only letters, digits and
// underscores here.
INSTANTIATE_TEST_SUITE_P(Overlaps, TwoPowerups, testing::ValuesIn(pairs), [](const auto& info) {
    return info.param.first + "_" + std::to_string(info.param.millisBetween) + "_" + info.param.second;
});

}  // namespace
}  // namespace vex
