/*
 * Covers how a level script is read and how its events drive a level. Faulty scripts must stop the
 * start with the file and line of the fault. Valid ones run on a level whose spawns and statistics
 * tell which handler ran. Events tie the pieces together: an action names an event to raise later,
 * when a card closes or a wave ends, and the actions of that event go on from there.
 */
#include "engine/base/log.h"
#include "level/level_fixture.h"

namespace vex {
namespace {

using testing::HasSubstr;
using Script = LevelTest;

// The event named by onClose is raised when the player closes the card.
std::string bugCard(int number, const std::string& onClose) {
    return control("ShowInfoAboutBug", tag("imageNumber", std::to_string(number)) + tag("onClose", onClose));
}

TEST(ScriptErrors, NameTheFileAndLineAndLeaveThePlayersRecordAlone) {
    const auto start = [](const std::string& actions) { return event("LevelStarted", "\n" + actions); };
    const auto disguise = [&](const std::string& pawns) {
        return start(activate("Incognito", tag("pawns", pawns)));
    };
    const std::pair<std::string, std::string> cases[] = {
        {"\n<Event name='LevelStarted'>", "Start-end tags mismatch"},
        {"\n<Event/>", "Event name must be a non empty string! Got: "},
        {"\n<Event name='LevelStarted'/>", "There is no actions define for event: LevelStarted"},
        {start("<Action objectType='Spawner'/>"), "Action name must be a non empty string! Got: "},
        {start("<Action name='Go' objectType='Kettle'/>"), "Object type 'Kettle' does not exists!"},
        {start(control("onPlayerWon")), "Could not find onPlayerWon in instance of LevelController"},
        {start("<Action name='Fly' objectType='Spawner'/>"), "Could not find Fly in instance of Spawner"},
        {disguise(tag("Dragon", tag("params", pace(1, 1)))),
         "\"params.pawns.Dragon\" of the action \"ActivateSpawner\" names no pawn that an IncognitoSpawner "
         "could disguise"},
        {disguise(tag("SlugBug", "")),
         "\"params.pawns.SlugBug\" of the action \"ActivateSpawner\" needs a \"params.limit\": without one "
         "its IncognitoSpawner would never finish"},
        {start(activate("SmallBug", tag("limit", "1e400"))),
         "\"params.limit\" of the action \"ActivateSpawner\" must be a number, but is a number beyond any "
         "that the game can hold"},
    };
    // Each script gets its own bench, as a start that failed cannot be used for the next.
    for (const auto& [script, message] : cases) {
        LevelBench bench;
        try {
            bench.enter(script);
            // Without this line a script that loads would pass the test unnoticed.
            ADD_FAILURE() << "accepted " << script;
        } catch (const DataError& error) {
            EXPECT_THAT(error.what(), HasSubstr("levels/level_01.xml:2: " + message));
        }
        bench.game.engine.clearStage();
        EXPECT_FALSE(bench.savedRecord()) << message;
    }
}

TEST_F(Script, LaterEventsReplaceEarlierOnesAndBuiltInEventsReplaceBoth) {
    const auto target = [](const std::string& count) {
        return control("SetEnemiesToKillVar", tag("count", count));
    };
    // A target of 5 would mean that the first "LevelStarted" ran, and 9 that the script's own
    // "_enemyKilled" did; 7 comes from the second "LevelStarted". The spawner "Nobody" does not
    // exist, and starting it neither stops the script nor brings a bug.
    enter(event("LevelStarted", target("5")) +
          event("LevelStarted", target("7") + activate("Nobody", pace(1, 0)) +
                                    activate("SmallBug", pace(1, 0), "_enemyKilled")) +
          event("_enemyKilled", target("9")));
    bare.run(100ms);
    // The wave has ended and named "_enemyKilled" as its next event, yet no kill counts until a
    // bug dies.
    EXPECT_EQ(stats.enemiesKilled, 0);
    killBugs();
    bare.run(100ms);
    EXPECT_EQ(spawns.size(), 1u);
    EXPECT_EQ(stats.enemiesKilled, 1);
    EXPECT_EQ(stats.enemiesToKill, 7);
}

TEST_F(Script, AnActionWithoutANameForItsObjectReachesTheWholeClass) {
    // The first action starts all 22 spawners. The second stops those of one class, which leaves
    // 18.
    enter(event("LevelStarted",
                "<Action name='ActivateSpawner' objectType='Spawner'/>"
                "<Action name='DeactivateSpawner' objectType='FlySpawner'/>"));
    // All but the three for flies, and the one for disguises, which has no pawns and is done at once.
    EXPECT_EQ(field().activeSpawnersCount, 22 - 3 - 1);
}

TEST_F(Script, CardsHoldTheLevelAndTakeTurns) {
    enter(event("LevelStarted", bugCard(1, "Go") + bugCard(2, "Go")) +
          event("Go", control("ResumeGame") + activate("SmallBug", pace(0, 1))));
    // Closing the first card already runs "Go", which resumes the game and starts a spawner with a
    // delay of 1 s. The second card must hold that spawner back for its whole 2 s.
    for (const int number : {1, 2}) {
        bare.run(2s);
        EXPECT_EQ(screens.popUpName(), SingleHelpParams::name);
        EXPECT_EQ(card.pic, number);
        EXPECT_TRUE(spawns.empty());
        closePopUp();
    }
    // Longer than one delay of 1 s and shorter than two, so exactly one bug is due.
    bare.run(1200ms);
    EXPECT_EQ(spawns.size(), 1u);
}

TEST_F(Script, AResultReachedUnderACardWaitsForIt) {
    // The script starts no spawner and resumes the game at once, so the level is won while the
    // card is still up.
    enter(event("LevelStarted", bugCard(1, "Go") + control("ResumeGame")) +
          event("Go", control("ResumeGame")));
    bare.run(2s);
    closePopUp();
    EXPECT_EQ(screens.popUpName(), LevelCompleteParams::name);
    // "Go" resumes the game as the card closes, but the field must stay paused under the result
    // window.
    EXPECT_TRUE(field().isPaused());
}

}  // namespace
}  // namespace vex
