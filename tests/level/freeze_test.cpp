#include "level/powerup_fixture.h"

namespace vex {
namespace {

/// The panel's freeze with no time limit: a `ttl` of 0.
struct EndlessFreeze : testing::Test, PowerupBench {
    EndlessFreeze() {
        spoilConfig("powerups-config-iphone.xml",
                    "<item name=\"PowerFreeze\">\n    <order>1</order>\n    <properties>\n      "
                    "<price>150</price>\n      <ttl>8</ttl>",
                    "<item name=\"PowerFreeze\">\n    <order>1</order>\n    <properties>\n      "
                    "<price>150</price>\n      <ttl>0</ttl>");
        restart();
        juice() = wealth;
    }

    /// Plays the level anew, with the tables as they are now.
    void restart() {
        events.clear();
        level->restartLevelFunction();
        while (count(events, "LevelStarted") == 0) bare.step();
    }

    int frozen() { return field().countFiltered<Enemy>(&Enemy::isFrozen); }
};

TEST_F(EndlessFreeze, LastsUntilTheLastFrozenBugIsShattered) {
    const auto near = addSittingBug({100, 100});
    const auto far = addSittingBug({400, 260});
    buy("PowerFreeze", 150);
    bare.run(2s);
    ASSERT_EQ(frozen(), 2);
    bare.run(30s);
    EXPECT_EQ(live("PowerFreeze"), 1) << "no time limit";
    bare.tap(near->position());
    bare.run(1s);
    EXPECT_EQ(live("PowerFreeze"), 1) << "one frozen bug is left";
    bare.tap(far->position());
    EXPECT_LT(secondsLeftOf("PowerFreeze"), 0.06) << "the last one is gone";
    EXPECT_EQ(field().spawnerFreezes, 0);
}

TEST_F(EndlessFreeze, ABugFrozenOffTheScreenHoldsNoLevel) {
    // Ice still forms on a bug 20 units off the screen, where a finger cannot aim.
    const auto beyond = addSittingBug({-20, 160});
    const auto near = addSittingBug({100, 100});
    buy("PowerFreeze", 150);
    bare.run(2s);
    ASSERT_TRUE(beyond && beyond->isFrozen());
    EXPECT_FALSE(beyond->isWithinReach());
    EXPECT_TRUE(near->isWithinReach());
    bare.run(1s);
    EXPECT_EQ(live("PowerFreeze"), 1) << "a bug within reach is frozen still";

    bare.tap(near->position());
    EXPECT_LT(secondsUntil([&] { return live("PowerFreeze") == 0; }, 60s), 0.06)
        << "no frozen bug is left that a player can reach";
    EXPECT_EQ(field().spawnerFreezes, 0) << "the spawners go on";
    ASSERT_TRUE(beyond);
    EXPECT_FALSE(beyond->isFrozen()) << "it thaws with the others";
}

TEST_F(EndlessFreeze, ABugFrozenUnderThePauseButtonHoldsNoLevel) {
    const auto under = addSittingBug(Shopper::pauseButton + Vec2{2, -8});
    const auto near = addSittingBug({100, 100});
    buy("PowerFreeze", 150);
    bare.run(2s);
    ASSERT_TRUE(under && under->isFrozen());
    EXPECT_FALSE(under->isWithinReach()) << "a tap there pauses the game";
    EXPECT_TRUE(near->isWithinReach());

    bare.tap(near->position());
    EXPECT_LT(secondsUntil([&] { return live("PowerFreeze") == 0; }, 60s), 0.06);
    ASSERT_TRUE(under);
    EXPECT_FALSE(under->isFrozen());
}

TEST_F(EndlessFreeze, ABugBeyondTapsHoldsAFreezeThatHasATimeLimitForAMinuteAtMost) {
    // With a `ttl`, a frozen bug holds the freeze to its end as ever, up to a minute: a freeze of an hour
    // would hold the level for longer than anyone plays.
    const std::pair<std::string, double> limits[] = {{"8", 8}, {"59", 59}, {"3600", 60 + 1.25}};
    std::string was = "0";
    for (const auto& [ttl, seconds] : limits) {
        const auto setting = [](const std::string& value) {
            return "<ttl>" + value + "</ttl>\n    </properties>\n    <forceClose>true";
        };
        spoilConfig("powerups-config-iphone.xml", setting(std::exchange(was, ttl)), setting(ttl));
        restart();
        const auto beyond = addSittingBug({-20, 160});
        buy("PowerFreeze", 150);
        EXPECT_NEAR(secondsUntil([&] { return live("PowerFreeze") == 0; }, 100s), seconds, 0.06) << ttl;
        EXPECT_FALSE(beyond && beyond->isFrozen()) << ttl;
    }
}

}  // namespace
}  // namespace vex
