#include <fmt/core.h>

#include "actors/bugs/enemy.h"
#include "core/ui/help_slides.h"
#include "engine/base/log.h"
#include "engine/display/bitmap_text.h"
#include "level/panel/powerup_list.h"
#include "level/panel/powerup_panel.h"
#include "level/powerup_fixture.h"
#include "support/shopper.h"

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
        Played level(
            script, "",
            "<item name='PowerCatana'><properties><ttl>-5</ttl></properties></item>"
            "<item name='PowerStandardShield'><physicBody><radius>5</radius><enabled>true</enabled>"
            "</physicBody></item>"
            "<item name='PowerFreeze'><properties><freezeDelay>-5</freezeDelay></properties></item>");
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

/// Plays on, tapping every bug within reach as a player would unless `idle`, until the level is won or lost;
/// gives the pop-up that ends it, or an empty name if none came within `most`.
std::string playToTheEnd(LevelBench& bench, bool idle = false, Millis most = 180s) {
    for (const Millis end = bench.game.engine.now() + most; bench.game.engine.now() < end;) {
        const std::string_view popUp = bench.screens.popUpName();
        if (popUp == LevelCompleteParams::name || popUp == GameOverParams::name) return std::string(popUp);
        if (!idle) {
            bench.field().apply<Enemy>([&](Enemy& bug) {
                if (bug.isWithinReach()) bench.bare.tap(bug.position());
            });
        }
        bench.bare.run(100ms);
    }
    return "";
}

/// Runs until a bug of `kind` stands where a finger reaches it.
Handle<Enemy> waitForBug(Played& level, std::string_view kind) {
    Handle<Enemy> found;
    for (int frame = 0; frame < 1200 && !found; ++frame) {
        level.bench.bare.step();
        level.bench.field().apply<Enemy>([&](Enemy& bug) {
            if (bug.className == kind && bug.isWithinReach()) found = bug;
        });
    }
    return found;
}

int countOf(Played& level, std::string_view className) {
    return level.live<DefaultObject>(className);
}

const std::string_view won = LevelCompleteParams::name;
const std::string_view lost = GameOverParams::name;

// Values that the game's rules spell out, each loaded from the tables or the script and played to the end of
// a level: the game does with each what its rule says.
TEST(HandledValues, EachValueWhoseMeaningTheGameSpellsOutPlaysSoToTheEndOfALevel) {
    struct Case {
        const char* what;
        std::string script;
        std::string pawns;
        std::string powerups;
        /// Plays the level to its end, checking on the way, and gives the pop-up that ends it.
        std::function<std::string(Played&)> play;
        std::string_view ending;
    };
    const auto one = [](const std::string& kind) {
        return event("LevelStarted", activate(kind, pace(1, 0.1)));
    };
    const auto item = [](const std::string& kind, const std::string& keys) {
        return fmt::format("<item name='{}'>{}</item>", kind, keys);
    };
    const auto properties = [&](const std::string& kind, const std::string& keys) {
        return item(kind, tag("properties", keys));
    };
    const auto tapOnce = [](Played& level, const char* kind) {
        const Handle<Enemy> bug = waitForBug(level, kind);
        EXPECT_TRUE(bug);
        if (bug) level.bench.bare.tap(bug->position());
        level.bench.bare.run(100ms);
        EXPECT_EQ(level.bench.stats.enemiesKilled, 1) << "one tap kills it";
    };
    const auto killedByOneTap = [&](const char* kind) {
        return [&, kind](Played& level) {
            tapOnce(level, kind);
            return playToTheEnd(level.bench);
        };
    };
    const auto spawnsThenEnds = [](std::size_t spawns, int ends, Millis within = 3s) {
        return [=](Played& level) {
            level.bench.runWithoutBugs(within);
            EXPECT_EQ(level.bench.spawns.size(), spawns);
            EXPECT_EQ(LevelBench::count(level.bench.events, "Done"), ends);
            return playToTheEnd(level.bench);
        };
    };
    const auto played = [](Played& level) { return playToTheEnd(level.bench); };
    const auto counted = [&](const std::string& params) {
        return event("LevelStarted", activate("SmallBug", params, "Done")) + event("Done", setCount("1"));
    };
    const auto termites = [&](const std::string& holes) {
        return event("LevelStarted", activate("Termite", pace(3, 0.1) + tag("maxSpawners", holes), "Done")) +
               event("Done", setCount("1"));
    };
    const auto buying = [](const char* kind, std::function<void(Played&, Shopper&)> use) {
        return [=](Played& level) {
            Shopper shopper{level.bench.bare.backend, level.bench.game};
            shopper.drop(kind, PowerupBench::anywhere);
            shopper.closePanel();
            use(level, shopper);
            return playToTheEnd(level.bench);
        };
    };
    const std::string later = event("LevelStarted", activate("SmallBug", pace(1, 3)));

    const Case cases[] = {
        // A bug dies at 0 health or below: the first hurt kills it.
        {"health 0", one("SmallBug"), properties("SmallBug", tag("health", "0")), "",
         killedByOneTap("SmallBug"), won},
        {"health below 0", one("PinkMamaBug2"), properties("PinkMamaBug2", tag("health", "-3")), "",
         [&](Played& level) {
             tapOnce(level, "PinkMamaBug");
             EXPECT_GT(level.bench.field().aliveCounter, 0) << "her larvae come out as she dies";
             return playToTheEnd(level.bench);
         },
         won},
        // Countdowns at or below 0 are over at the next frame.
        {"countdowns below 0",
         event("LevelStarted",
               activate("NinjaBug", pace(1, 0.1)) + activate("QueenBug", pace(1, 0.1)) +
                   activate("FlyingBug", pace(1, 0.1))),
         properties("NinjaBug", tag("trackDelay", "-3")) + properties("QueenBug", tag("tapHitDuration", "-1")) +
             properties("FlyingBug", tag("crashDuration", "-0.5")),
         "", played, won},
        // A queen's limit of eggs: 0 for none, below 0 she lays none.
        {"a queen's egg limit below 0", one("QueenBug"), properties("QueenBug", tag("spawnLimit", "-1")), "",
         [](Played& level) {
             for (int check = 0; check < 40; ++check) {
                 level.bench.bare.run(250ms);
                 EXPECT_EQ(countOf(level, "Egg"), 0);
             }
             return playToTheEnd(level.bench);
         },
         won},
        // The spawner compares and counts down what it is given.
        {"a spawn delay below 0", counted(pace(3, -2)), "", "",
         [](Played& level) {
             level.bench.runWithoutBugs(100ms);
             EXPECT_EQ(level.bench.spawns.size(), 3u) << "one a frame, as a delay of 0 spawns";
             return playToTheEnd(level.bench);
         },
         won},
        {"a limit of 7.5", counted(tag("limit", "7.5") + tag("spawnDelay", "0.1")), "", "",
         spawnsThenEnds(8, 1), won},
        {"a limit of 0.5", counted(tag("limit", "0.5") + tag("spawnDelay", "0.1")), "", "",
         spawnsThenEnds(1, 1), won},
        {"no holes below 0", termites("-1"), "", "", spawnsThenEnds(0, 1), won},
        {"one hole for 0.5", termites("0.5"), "", "",
         [&](Played& level) {
             level.bench.bare.step(Millis{150});
             level.bench.bare.step();
             EXPECT_EQ(countOf(level, "TermiteSpawnHole"), 1);
             return spawnsThenEnds(3, 1)(level);
         },
         won},
        {"three holes for 2.5", termites("2.5"), "", "", spawnsThenEnds(3, 1), won},
        // The pairs are read only when both are given; a lone one changes nothing.
        {"a lone touch width and sprite scale", one("SmallBug"),
         item("SmallBug", tag("touchWidth", "0") + tag("spriteScaleX", "0") + tag("touchVisible", "maybe")),
         "", killedByOneTap("SmallBug"), won},
        {"much juice", one("SmallBug"), properties("SmallBug", tag("juice", "5000") + tag("health", "1")), "",
         [&](Played& level) {
             const Amount before = level.bench.game.user_data.juice;
             tapOnce(level, "SmallBug");
             EXPECT_GE(level.bench.game.user_data.juice - before, 5000);
             return playToTheEnd(level.bench);
         },
         won},
        {"a bite of more than the food holds", one("SmallBug"), properties("SmallBug", tag("damage", "2e6")),
         "", [](Played& level) { return playToTheEnd(level.bench, true); }, lost},
        {"a target 60 units off the food", one("SmallBug"),
         properties("SmallBug", tag("targetX", "300") + tag("targetY", "160")), "",
         [](Played& level) {
             const std::string end = playToTheEnd(level.bench, true);
             EXPECT_EQ(level.bench.stats.foodHitCounter, 1) << "it still bites";
             return end;
         },
         won},
        // The power-ups' counts: a tap at or below 0 is the last, a spray of no cloud is gone at once, and one
        // that lets out no cloud a second lets out its first.
        {"taps of 0", later, "", item("PowerHit", tag("properties", tag("quantity", "0"))),
         buying("PowerHit",
                [](Played& level, Shopper&) {
                    level.bench.bare.tap({100, 200});
                    level.bench.bare.run(100ms);
                    EXPECT_EQ(countOf(level, "PowerHit"), 0);
                }),
         won},
        {"a spray of no cloud", later, "", item("PowerSpray", tag("properties", tag("limit", "0"))),
         buying("PowerSpray",
                [](Played& level, Shopper&) {
                    level.bench.bare.run(100ms);
                    EXPECT_EQ(countOf(level, "PowerSpray"), 0);
                }),
         won},
        {"a spray of no cloud a second", later, "", item("PowerSpray", tag("properties", tag("emmisionRate", "0"))),
         buying("PowerSpray",
                [](Played& level, Shopper& shopper) {
                    shopper.touch(TouchPhase::began, {100, 200});
                    level.bench.bare.run(2s);
                    shopper.touch(TouchPhase::ended, {100, 200});
                    EXPECT_EQ(countOf(level, "SprayParticle"), 1);
                }),
         won},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Played level(each.script, each.pawns, each.powerups);
        EXPECT_EQ(each.play(level), each.ending);
    }
}

// A level that only accepted values leave without an end, such as a spawner whose limit lets no bug come and
// that never reaches it: the pause panel still takes the player back to the menu.
TEST(HandledValues, ALevelWithoutAnEndIsLeftThroughThePausePanel) {
    Played level(event("LevelStarted", activate("SmallBug", tag("limit", "-1") + tag("spawnDelay", "0.1"))));
    level.bench.bare.run(10s);
    EXPECT_TRUE(level.bench.spawns.empty());
    EXPECT_EQ(level.bench.field().activeSpawnersCount, 1) << "the spawner waits on";
    EXPECT_EQ(level.bench.screens.popUpName(), "main");
    Shopper shopper{level.bench.bare.backend, level.bench.game};
    shopper.openPanel();
    constexpr Vec2 menuButton{25, 295};
    level.bench.bare.tap(menuButton);
    level.bench.bare.tap(menuButton);
    level.bench.bare.run(1s);
    EXPECT_EQ(level.bench.screens.screenName(), LoadingParams::name);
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
