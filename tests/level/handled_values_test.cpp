#include <fmt/core.h>

#include "actors/bugs/enemy.h"
#include "core/ui/help_slides.h"
#include "engine/base/log.h"
#include "engine/display/bitmap_text.h"
#include "level/panel/powerup_list.h"
#include "level/panel/powerup_panel.h"
#include "level/powerup_fixture.h"

namespace vex {
namespace {

// Values that the game gives a meaning of its own: each loads without a word and plays as that meaning says.

std::string spawnerAction(const std::string& action, const std::string& kind, const std::string& arguments) {
    return "<Action name='" + action + "' objectType='Spawner' objectName='" + kind + "Spawner'>" +
           arguments + "</Action>";
}

std::string setCount(const std::string& count) {
    return control("SetEnemiesToKillVar", tag("count", count));
}

/// A level of its own script, on the shipped tables with `changes` over the pawn table or the power-up table.
struct Played {
    explicit Played(const std::string& script, const std::string& pawns = "",
                    const std::string& powerups = "") {
        if (!pawns.empty()) bench.writeConfig("pawns-config-iphone.xml", "<config>" + pawns + "</config>");
        if (!powerups.empty())
            bench.writeConfig("powerups-config-iphone.xml", "<config>" + powerups + "</config>");
        bench.game.user_data.juice = 9000;
        bench.enter(script);
    }

    template <class T = Enemy>
    int live(std::string_view className) {
        return bench.field().countFiltered<T>([&](auto& object) { return object.className == className; });
    }

    LevelBench bench;
};

TEST(HandledValues, AKillCountThatIsNoNumberAboveZeroLeavesTheCountAsItWas) {
    const std::pair<const char*, double> counts[] = {{"0", 7}, {"-5", 7},    {"many", 7},
                                                     {"", 7},  {"2.5", 2.5}, {"1e10", 1e10}};
    for (const auto& [count, kept] : counts) {
        Played level(event("LevelStarted", setCount("7") + setCount(count)));
        EXPECT_EQ(level.bench.stats.enemiesToKill, kept) << count;
        level.bench.bare.run(200ms);
    }
}

TEST(HandledValues, ACardNumberWithoutASlideShowsAnEmptyCardWhoseCloseStillRaisesItsEvent) {
    for (const char* number : {"0", "20", "first", "-3"}) {
        Played level(event("LevelStarted", control("ShowInfoAboutBug",
                                                   tag("imageNumber", number) + tag("onClose", "Closed"))) +
                     event("Closed", control("ResumeGame")));
        level.bench.bare.run(500ms);
        EXPECT_EQ(level.bench.screens.popUpName(), SingleHelpParams::name) << number;
        EXPECT_EQ(findHelpSlide(level.bench.card.tab, level.bench.card.pic), nullptr) << number;
        level.bench.closePopUp();
        EXPECT_EQ(LevelBench::count(level.bench.events, "Closed"), 1) << number;
    }
}

TEST(HandledValues, SpawnerArgumentsThatMeanNothingOrNoneKeepWhatTheSpawnerHad) {
    // `params` that are no table are ignored: the limit and delay given before stay.
    Played ignored(
        event("LevelStarted", spawnerAction("ChangeProperties", "SmallBug", tag("params", pace(2, 0.1))) +
                                  spawnerAction("ActivateSpawner", "SmallBug",
                                                tag("params", "5") + tag("onLimitReached", "Done"))) +
        event("Done", setCount("3")));
    ignored.bench.runWithoutBugs(1s);
    EXPECT_EQ(ignored.bench.spawns.size(), 2u);
    EXPECT_EQ(LevelBench::count(ignored.bench.events, "Done"), 1);

    // A start delay that is no number above 0 is none: the first spawn waits the spawn delay.
    for (const char* delay : {"-1", "soon", "0"}) {
        Played level(event("LevelStarted", activate("SmallBug", pace(1, 0.5) + tag("startDelay", delay))));
        level.bench.runWithoutBugs(2s);
        ASSERT_EQ(level.bench.spawns.size(), 1u) << delay;
        EXPECT_NEAR(level.bench.spawns[0].seconds, 0.5, 0.05) << delay;
    }

    // No holes, and the countdown's spawns still count toward the limit.
    Played noHoles(
        event("LevelStarted", activate("Termite", pace(3, 0.1) + tag("maxSpawners", "0"), "Done")) +
        event("Done", setCount("3")));
    noHoles.bench.runWithoutBugs(1s);
    EXPECT_EQ(noHoles.bench.spawns.size(), 0u);
    EXPECT_EQ(noHoles.live<DefaultObject>("TermiteSpawnHole"), 0);
    EXPECT_EQ(LevelBench::count(noHoles.bench.events, "Done"), 1);

    // A disguised kind without a limit, like any spawner without one, spawns on and never finishes.
    Played endless(
        event("LevelStarted",
              activate("Incognito", tag("pawns", tag("SmallBug", tag("params", pace(0, 0.2)))), "Done")) +
        event("Done", setCount("3")));
    endless.bench.runWithoutBugs(3s);
    EXPECT_GT(endless.bench.spawns.size(), 10u);
    EXPECT_EQ(LevelBench::count(endless.bench.events, "Done"), 0);
}

TEST(HandledValues, PowerUpKeysThatThePowerUpsSetThemselvesAreTaken) {
    const std::string script = quietScript();
    // A time below 0 starts no timer, as 0 does: the blade stays.
    {
        Played level(script, "",
                     "<item name='PowerCatana'><properties><ttl>-5</ttl></properties></item>"
                     "<item name='PowerStandardShield'><physicBody><radius>5</radius><enabled>true</enabled>"
                     "</physicBody></item>"
                     "<item name='PowerFreeze'><properties><freezeDelay>7</freezeDelay></properties></item>");
        Shopper shopper{level.bench.bare.backend, level.bench.game};
        shopper.openPanel();
        shopper.drop("PowerCatana", PowerupBench::anywhere);
        shopper.closePanel();
        level.bench.bare.run(15s);
        EXPECT_EQ(level.live<DefaultObject>("PowerCatana"), 1);

        // The shield drops the body that the record gives, and makes its own.
        shopper.openPanel();
        shopper.drop("PowerStandardShield", PowerupBench::anywhere);
        shopper.closePanel();
        EXPECT_EQ(level.live<DefaultObject>("PowerStandardShield"), 1);

        // The freeze takes hold after its own delay, whatever the record says.
        const Handle<Enemy> bug = dynamic_cast<Enemy&>(level.bench.field().CreateObject(
            buildPawnTable(level.bench.field(), createLayers(level.bench.field()))
                .record("SmallBug")
                .with({{"x", 100}, {"y", 100}, {"properties", Record{{"speed", 0}}}})));
        shopper.openPanel();
        shopper.drop("PowerFreeze", PowerupBench::anywhere);
        shopper.closePanel();
        const Seconds start = level.bench.field().playTime();
        while (bug && !bug->isFrozen() && level.bench.field().playTime() - start < 5s)
            level.bench.bare.step();
        ASSERT_TRUE(bug && bug->isFrozen());
        EXPECT_NEAR((level.bench.field().playTime() - start).count(), 1.25, 0.1);
    }
}

TEST(HandledValues, PawnKeysThatTheGameWritesOrNeverReadsAreTaken) {
    // The spawner writes where a bug starts; the Jumper never walks, and turns at its own pace.
    Played level(
        event("LevelStarted", activate("SmallBug", pace(2, 0.1)) + activate("Jumper", pace(1, 0.1))),
        "<item name='SmallBug'><x>left</x><y>-1e300</y><rotation>turn</rotation><_speedCoef>fast"
        "</_speedCoef><properties><sector>north</sector></properties></item>"
        "<item name='Jumper'><properties><speed>0</speed><rotationSpeed>-1</rotationSpeed></properties>"
        "</item>"
        "<item name='Mole'><script>SmallBug</script></item>");
    level.bench.bare.run(500ms);
    int walkers = 0;
    level.bench.field().apply<Enemy>([&](Enemy& bug) {
        if (bug.className != "SmallBug") return;
        ++walkers;
        EXPECT_TRUE(contentArea.grown(21).contains(bug.position()));
    });
    EXPECT_EQ(walkers, 2);
    EXPECT_EQ(level.live("Jumper"), 1);
    const int bites = level.bench.stats.foodHitCounter;
    level.bench.bare.run(40s);
    EXPECT_GT(level.bench.stats.foodHitCounter, bites) << "the Jumper and the beetles reach the food";
}

TEST(HandledValues, APawnScriptThatNamesNoClassMakesAPlainObjectAndTheLevelGoesOn) {
    Played level(
        event("LevelStarted", activate("SmallBug", pace(1, 0.1), "Done")) + event("Done", setCount("3")),
        "<item name='SmallBug'><script>Nobody</script></item>");
    level.bench.bare.run(3s);
    EXPECT_EQ(level.bench.spawns.size(), 1u);
    EXPECT_EQ(level.bench.field().countFiltered<Enemy>([](auto&) { return true; }), 0);
    EXPECT_EQ(LevelBench::count(level.bench.events, "_allEnemiesDead"), 1);
}

// Countdowns that fall by the frame's time: at 0 they are over at the next frame, and the bugs play on.
TEST(HandledValues, CountdownsOfZeroPlay) {
    Played level(
        event("LevelStarted", activate("NinjaBug", pace(1, 0.1)) + activate("QueenBug", pace(1, 0.1)) +
                                  activate("FlyingBug", pace(1, 0.1))),
        "<item name='NinjaBug'><properties><trackDelay>0</trackDelay></properties></item>"
        "<item name='QueenBug'><properties><tapHitDuration>0</tapHitDuration></properties></item>"
        "<item name='FlyingBug'><properties><crashDuration>0</crashDuration></properties></item>");
    level.bench.bare.run(3s);
    EXPECT_EQ(level.bench.spawns.size(), 3u);
    for (int round = 0; round < 20; ++round) {
        level.bench.field().apply<Enemy>([&](Enemy& bug) { level.bench.bare.tap(bug.position()); });
        level.bench.bare.run(300ms);
    }
    EXPECT_GE(level.bench.stats.enemiesKilled, 2);
}

// A new item that no spawner makes loads; only a mask that disguises a bug as it needs it whole.
TEST(HandledValues, ANewPawnLoadsAndIsRefusedOnlyWhereAScriptDisguisesABugAsIt) {
    const std::string mole = "<item name='Mole'><script>SmallBug</script></item>";
    { Played loads(quietScript(), mole); }
    LevelBench bench;
    bench.writeConfig("pawns-config-iphone.xml", "<config>" + mole + "</config>");
    EXPECT_THAT(
        [&] {
            bench.enter(
                event("LevelStarted",
                      "\n" + activate("Incognito", tag("pawns", tag("Mole", tag("params", pace(1, 1)))))));
        },
        testing::ThrowsMessage<DataError>(
            testing::StrEq("levels/level_01.xml:2: \"params.pawns.Mole.script\" of the action "
                           "\"ActivateSpawner\" is \"SmallBug\", a kind of bug, but the item has no art: "
                           "the game gives art only to the pawns that it writes itself, each the sprite "
                           "catalogue's entry of its name")));
}

// A brood stays within what the field can hold, by whatever route its size came: at the limit, a mama lets
// out that many larvae and a queen that many eggs as she dies; one more is refused on every route.
TEST(HandledValues, ABroodAtItsLimitPlays) {
    const std::pair<const char*, const char*> parents[] = {
        {"PinkMamaBug", "<larvaCount>50</larvaCount>"},
        {"QueenBug", "<dieSpawnLimit>50</dieSpawnLimit><spawnLimit>1000</spawnLimit>"}};
    ASSERT_EQ(Enemy::largestBrood, 50);
    for (const auto& [parent, brood] : parents) {
        Played level(event("LevelStarted", activate(parent, pace(1, 0.1))),
                     fmt::format("<item name='{}'><properties>{}</properties></item>", parent, brood));
        level.bench.bare.run(500ms);
        ASSERT_EQ(level.bench.field().aliveCounter, 1) << parent;
        level.bench.field().apply<Enemy>([](Enemy& bug) { bug.onDamage(100'000); });
        level.bench.bare.run(100ms);
        EXPECT_EQ(level.bench.field().aliveCounter, Enemy::largestBrood) << parent;
    }
}

// A bug aims at the food where its set puts it: a target is held to within 20 units of that, not of the
// screen's middle.
TEST(HandledValues, ATargetIsHeldNearTheFoodWhereverItsSetPutsIt) {
    LevelBench probe;
    probe.chooseLevel(37);
    probe.enter(quietScript());
    const Vec2 food = probe.field().food->position();
    ASSERT_GT(std::abs(food.x - contentCenter.x), 5) << "the third set moves its food";

    const auto withTarget = [&](double x) {
        LevelBench bench;
        bench.chooseLevel(37);
        bench.writeConfig("pawns-config-iphone.xml",
                          fmt::format("<config>\n<item name='SmallBug'><properties><targetX>{}</targetX>"
                                      "<targetY>{}</targetY></properties></item>\n</config>",
                                      x, food.y));
        std::optional<std::string> refusal;
        try {
            bench.enter(quietScript());
        } catch (const DataError& error) {
            refusal = error.what();
        }
        return refusal;
    };
    EXPECT_EQ(withTarget(std::round(food.x) + 19), std::nullopt);
    EXPECT_THAT(
        withTarget(std::round(food.x) + 21),
        testing::Optional(testing::HasSubstr(fmt::format(
            "\"properties.targetX\" of the item \"SmallBug\" must be a number from {} to {}, but is {}",
            std::round(food.x * 100.0) / 100.0 - 20, std::round(food.x * 100.0) / 100.0 + 20,
            std::round(food.x) + 21))));
}

/// The widest that a text of the group is drawn, in the group's units.
float widestText(const Group& group) {
    float widest = 0;
    for (const auto& child : group.children()) {
        if (const auto* text = dynamic_cast<const BitmapText*>(child.get()))
            widest = std::max(widest, text->localBounds().width() * text->scale.x);
        if (const auto* inner = dynamic_cast<const Group*>(child.get()))
            widest = std::max(widest, widestText(*inner));
    }
    return widest;
}

// A price that the table takes is drawn within its cell of the panel, however many digits it has.
TEST(HandledValues, APriceOfManyDigitsStaysWithinItsCell) {
    Played level(quietScript(), "",
                 "<item name='PowerHit'><properties><price>2000000</price></properties></item>");
    const PowerupCell* cell = level.bench.level->panel()->cell("PowerHit");
    ASSERT_NE(cell, nullptr);
    EXPECT_GT(widestText(*cell), 0);
    EXPECT_LE(widestText(*cell), 42);
}

}  // namespace
}  // namespace vex
