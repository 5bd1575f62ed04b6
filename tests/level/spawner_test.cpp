/*
 * Checks when, where and how many bugs the spawners bring. Scripts set the waves, time is run by
 * hand, and the bench notes spawns and events with their seconds, so pace can be checked to the
 * frame. A wave ends at its limit and raises an event that may start the next one, even on the
 * same spawner. The last test plays whole shipped levels to see that no bug is lost in such a
 * handover.
 */
#include <set>

#include "level/level_fixture.h"
#include "level/spawners/termite_spawner.h"

namespace vex {
namespace {

using testing::ElementsAre;
using Spawners = LevelTest;

// Two frames at 60 a second, with a little room for rounding.
constexpr double twoFrames = 2.01 / 60;

// Gives an event something to hold, since a script is refused if an event has no actions.
const std::string idle = control("SetEnemiesToKillVar");

TEST_F(Spawners, KeepTheirPaceAndHandOnInTheFrameOfTheLastBug) {
    // The waits add up to 8.35 s, within the 9 s that are run. The last wave names an event that
    // does not exist, and simply ends.
    enter(event("LevelStarted", activate("SmallBug", pace(3, 0.75), "Second")) +
          event("Second", activate("SmallBug", pace(2, 0.1) + tag("startDelay", "3"), "Third")) +
          event("Third", activate("SmallBug", pace(1, 0.1), "Undefined")));
    runWithoutBugs(9s);

    const double waits[] = {0.75, 0.75, 0.75, 3, 0.1, 3};  // the start delay stays for the third wave
    ASSERT_EQ(spawns.size(), std::size(waits));
    // Each wait is measured from the spawn before it, and the first from the start at 0.
    for (std::size_t i = 0; i < spawns.size(); ++i)
        EXPECT_NEAR(spawns[i].seconds - (i ? spawns[i - 1].seconds : 0), waits[i], twoFrames) << i;
    // Compared exactly, not within two frames: the event must come in the same frame as the third
    // bug.
    EXPECT_EQ(std::ranges::find(events, "Second", &Note::name)->seconds, spawns[2].seconds);
    EXPECT_EQ(field().activeSpawnersCount, 0);
}

TEST_F(Spawners, StandStillWhilePausedOrFrozenAndRunAtHalfPaceWhileSlowed) {
    enter(event("LevelStarted", activate("SmallBug", pace(0, 1))));
    level->pause();
    runWithoutBugs(2s);
    level->resume();
    // Freezes are counted: after two of them, one unfreeze leaves the spawners standing.
    field().freezeSpawners();
    field().freezeSpawners();
    field().unfreezeSpawners();
    runWithoutBugs(2s);
    EXPECT_EQ(spawns.size(), 0u);

    // The second call is one more than needed, and must not upset the count.
    field().unfreezeSpawners();
    field().unfreezeSpawners();
    field().slowdownSpawners(true);
    // 4.5 s at half pace are 2.25 s for the spawner, so 2 bugs. Another 4.5 s at full pace make
    // 6.75 s, so 6 in all.
    runWithoutBugs(4500ms);
    EXPECT_EQ(spawns.size(), 2u);
    field().slowdownSpawners(false);
    runWithoutBugs(4500ms);
    EXPECT_EQ(spawns.size(), 6u);
}

TEST_F(Spawners, StartBugsOnEveryEdgeOutsideTheScreenAndFliesOnTheEllipse) {
    // The level is entered step by step here, so that the listener is connected before the first
    // bug comes.
    beginEntering();
    std::set<float> edges;
    level->bugSpawned.connect(*this, [&](const std::string& spawner) {
        Vec2 at;
        // Each visit overwrites the position, so the last enemy visited is the one kept. This
        // relies on the newest being visited last.
        field().apply<Enemy>([&](Enemy& newest) { at = newest.position() - contentCenter; });
        if (spawner == "SmallFlySpawner") {
            // The ellipse has half-axes of 280 and 200 around the centre; a fly at (280, 0) gives
            // exactly 1.
            EXPECT_NEAR(std::hypot(at.x / 280, at.y / 200), 1, 0.001);
        } else {
            // Keeps the coordinate that tells the edge: x for the left and right, y for the other
            // two. A bug off the edges would add a fifth value to the set.
            edges.insert(std::abs(at.x) == 260 ? at.x : at.y);
        }
    });
    writeScript(*game.vars.levelToLoad,
                event("LevelStarted", activate("SmallBug", pace(60, 0)) + activate("SmallFly", pace(20, 0))));
    level->restartLevelFunction();
    level->onLoaded();
    runWithoutBugs(1500ms);
    EXPECT_THAT(edges, ElementsAre(-260, -180, 180, 260));
    EXPECT_EQ(count(spawns, "SmallFlySpawner"), 20);
}

TEST_F(Spawners, DrawOneOfTheAlternativeWaves) {
    // Each wave is a single bug that starts the next wave at once, so 2 s give up to about 120
    // draws. Some 60 for each event are expected, and 35 leaves wide room for chance.
    const std::string again = activate("SmallBug", pace(1, 0), "A|B");
    enter(event("LevelStarted", again) + event("A", again) + event("B", again));
    runWithoutBugs(2s);
    EXPECT_GT(count(events, "A"), 35);
    EXPECT_GT(count(events, "B"), 35);
}

TEST_F(Spawners, ShareTermitesOutAmongHolesInAlternatingStrips) {
    enter(event("LevelStarted", activate("Termite", pace(10, 0.1) + tag("maxSpawners", "3"))));
    std::vector<Vec2> holes;
    std::vector<int> termites;
    level->bugSpawned.connect(*this, [&](const std::string&) {
        field().apply<TermiteSpawnHole>([&](TermiteSpawnHole& hole) {
            const auto index = std::ranges::find(holes, hole.position()) - holes.begin();
            if (index == std::ssize(holes)) holes.push_back(hole.position());
            termites.resize(holes.size());
            // Adds the bugs now at the hole, at every spawn. A termite is counted once because it
            // is no longer there when the next one comes, 0.1 s later.
            termites[index] += field().countFiltered<Enemy>(
                [&](Enemy& bug) { return (bug.position() - hole.position()).length() < 1; });
        });
    });
    runWithoutBugs(1500ms);

    // Ten termites among three holes give 4, 3 and 3. It must stop the test on failure, as the
    // lines below index three holes.
    ASSERT_THAT(termites, ElementsAre(4, 3, 3));
    EXPECT_TRUE((Rect{32, 60, 111, 260}.contains(holes[0])));
    EXPECT_TRUE((Rect{369, 60, 448, 260}.contains(holes[1])));
    EXPECT_TRUE((Rect{32, 60, 111, 260}.contains(holes[2])));
    // The holes go once their termites are out.
    EXPECT_EQ(field().countFiltered<TermiteSpawnHole>([](auto&) { return true; }), 0);
}

TEST_F(Spawners, BringEveryTermiteWhenHolesOutnumberThemOrTheCells) {
    // First 3 termites for 8 holes, then 60 for 60 holes, which makes 63.
    enter(event("LevelStarted", activate("Termite", pace(3, 0) + tag("maxSpawners", "8"), "Many")) +
          event("Many", activate("Termite", pace(60, 0) + tag("maxSpawners", "60"))));
    runWithoutBugs(1500ms);
    EXPECT_EQ(spawns.size(), 63u);
}

TEST_F(Spawners, DisguiseEachNamedKindOnceAndFinishWithTheSlowest) {
    const auto masked = [](const std::string& kind, const std::string& params) {
        return tag(kind, tag("params", params));
    };
    enter(event("LevelStarted",
                activate("Incognito",
                         tag("pawns", masked("SlugBug", pace(4, 0.1)) + masked("Cockroach", pace(1, 1))),
                         "Empty")) +
          event("Empty", activate("Incognito", "", "Done")) + event("Done", idle));
    // Three count as active, though the script starts one spawner with two kinds to disguise.
    EXPECT_EQ(field().activeSpawnersCount, 3);
    // The four slugs are out after 0.4 s, but the cockroach needs 1 s, so the wave has not ended
    // yet. It ends in the next 200 ms; the wave without pawns then finishes at once and raises
    // "Done".
    bare.run(900ms);
    EXPECT_EQ(count(events, "Empty"), 0);
    bare.run(200ms);
    EXPECT_EQ(count(events, "Done"), 1);
    EXPECT_EQ(count(spawns, "IncognitoSpawner"), 5);
    EXPECT_EQ(field().activeSpawnersCount, 0);

    // Every bug looks the same until damage uncovers the kind beneath, which the counts below
    // check against the limits of 4 and 1.
    field().apply<Enemy>([&](Enemy& bug) {
        EXPECT_EQ(bug.className, "Incognito");
        bug.onDamage(100);
    });
    bare.run(100ms);
    EXPECT_EQ(field().countFiltered<Enemy>([](Enemy& bug) { return bug.className == "SlugBug"; }), 4);
    EXPECT_EQ(field().countFiltered<Enemy>([](Enemy& bug) { return bug.className == "Cockroach"; }), 1);
}

// In each of these levels a wave restarts a spawner in the very frame of that spawner's last bug.
TEST(ShippedLevels, DropNoBugWhereTwoSpawnersFinishTogether) {
    // Level numbers with the sum of the limits in their scripts. One bug dropped in a handover
    // leaves the count short.
    const std::pair<int, std::size_t> sumsOfLimits[] = {{23, 200}, {32, 348}, {39, 200},
                                                        {44, 224}, {49, 322}, {54, 381}};
    for (const auto& [number, bugs] : sumsOfLimits) {
        LevelBench bench;
        bench.chooseLevel(number);
        bench.enter();
        bench.closePopUp();
        // Stops at the first result, or after 600 s if none comes, so a level that hangs fails
        // instead of running on.
        for (int second = 0; second < 600 && bench.level->outcome() == Outcome::none; ++second) {
            bench.level->pause();
            bench.level->resume();
            bench.runWithoutBugs(1s);
        }
        EXPECT_EQ(bench.level->outcome(), Outcome::won) << number;
        EXPECT_EQ(bench.spawns.size(), bugs) << number;
    }
}

}  // namespace
}  // namespace vex
