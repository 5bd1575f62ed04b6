/*
 * Checks what the loader accepts and refuses in the arguments of script actions. Most tests write
 * a small script, start a level with it and compare the whole message of the DataError, with its
 * file, line and path to the value, so a change of wording or of line breaks shows up here.
 * Scripts are checked when they load, so an action is refused even if its event never comes. The
 * last test turns to the scripts that ship with the game and loads them without a level.
 */
#include <fmt/core.h>

#include "core/config_loader.h"
#include "engine/base/log.h"
#include "level/level_fixture.h"
#include "level/script/script_arguments.h"

namespace vex {
namespace {

/// Starts level 1 with one action on the second line of its script, and gives what refused it, if anything.
std::optional<std::string> refusalOf(const std::string& action) {
    // A new bench for each call keeps one refused start from touching the next.
    LevelBench bench;
    std::optional<std::string> refusal;
    try {
        bench.enter(event("LevelStarted", "\n" + action));
    } catch (const DataError& error) {
        refusal = error.what();
        // A refused start must not have saved anything to the player's record.
        EXPECT_FALSE(bench.savedRecord()) << action;
    }
    // Runs after a refusal as well as after a normal start, while the bench still exists.
    bench.game.engine.clearStage();
    return refusal;
}

// The text in more goes beside the params, not into them. That is where onLimitReached belongs.
std::string spawner(const std::string& kind, const std::string& params, const std::string& more = "") {
    return "<Action name='ActivateSpawner' objectType='Spawner' objectName='" + kind + "Spawner'>" +
           tag("params", params) + more + "</Action>";
}

// The valid limit leaves the other key as the one thing that can be refused.
std::string limited(const std::string& key, const std::string& value) {
    return tag("limit", "1") + tag(key, value);
}

// A spawner compares and counts down whatever number it is given; only a word where it reads a number is
// refused. Hexadecimal numbers of 2^64 or more would read as 0 without their own check: a wave without end.
TEST(ScriptArguments, LoadWhateverNumberTheSpawnerComparesAndAreRefusedByNameForAWord) {
    struct Case {
        std::string action;
        std::string refusal;  ///< empty where the script loads
    };
    // These openings hold the path and the rule; a case adds what was found, a quoted word or the
    // text in beyond. A start delay has a rule of its own: a word such as "soon" means no delay
    // and loads, but 1e400 is still refused.
    const std::string limit = R"("params.limit" of the action "ActivateSpawner" must be a number, but is )";
    const std::string spawnDelay =
        R"("params.spawnDelay" of the action "ActivateSpawner" must be a number, but is )";
    const std::string startDelay =
        R"("params.startDelay" of the action "ActivateSpawner" must be a number, or anything else for none, )"
        "but is ";
    const std::string holes =
        R"("params.maxSpawners" of the action "ActivateSpawner" must be a number, but is )";
    // Puts the limit one level deeper, under a disguised kind, so the path in the message must
    // grow to params.pawns.SmallBug.params.limit.
    const auto disguised = [](const std::string& limit) {
        return tag("pawns", tag("SmallBug", tag("params", tag("limit", limit) + tag("spawnDelay", "1"))));
    };
    const std::string maskLimit =
        R"("params.pawns.SmallBug.params.limit" of the action "ActivateSpawner" must be a number, but is )";
    const std::string beyond = "a number beyond any that the game can hold";
    // Zero, negative and broken numbers load, and so does 1e300, which a double still holds. 1e400
    // is past the range of a double, and 0x10000000000000000 is exactly 2^64. The last case has no
    // limit at all and names events that the script lacks, and loads too.
    const Case cases[] = {
        {spawner("SmallBug", tag("limit", "0")), ""},
        {spawner("SmallBug", tag("limit", "-1")), ""},
        {spawner("SmallBug", tag("limit", "2.5")), ""},
        {spawner("SmallBug", tag("limit", "1e300")), ""},
        {spawner("SmallBug", tag("limit", "ten")), limit + "\"ten\""},
        {spawner("SmallBug", tag("limit", "1e400")), limit + beyond},
        {spawner("SmallBug", tag("limit", "0x10000000000000000")), limit + beyond},
        {spawner("SmallBug", limited("spawnDelay", "-2")), ""},
        {spawner("SmallBug", limited("spawnDelay", "1e9")), ""},
        {spawner("SmallBug", limited("spawnDelay", "slow")), spawnDelay + "\"slow\""},
        {spawner("SmallBug", limited("startDelay", "1e308")), ""},
        {spawner("SmallBug", limited("startDelay", "soon")), ""},
        {spawner("SmallBug", limited("startDelay", "1e400")), startDelay + beyond},
        {spawner("Termite", limited("maxSpawners", "-1")), ""},
        {spawner("Termite", limited("maxSpawners", "2.5")), ""},
        {spawner("Termite", limited("maxSpawners", "some")), holes + "\"some\""},
        {spawner("Incognito", disguised("1")), ""},
        {spawner("Incognito", disguised("-1")), ""},
        {spawner("Incognito", disguised("one")), maskLimit + "\"one\""},
        {spawner("SmallBug", "", tag("onLimitReached", "Wave_10|Wave_20")), ""},
    };
    for (const auto& [action, refusal] : cases) {
        const std::optional<std::string> seen = refusalOf(action);
        if (refusal.empty()) {
            // The message is put together only when the check fails, that is when seen holds a
            // text, so reading it here never meets an empty optional.
            EXPECT_FALSE(seen) << action << "\n" << *seen;
        } else {
            EXPECT_EQ(seen.value_or("loaded"), "levels/level_01.xml:2: " + refusal) << action;
        }
    }
}

// Whatever the pawn table declares, a script's change to a spawner's pawn is held to it, and to what its kind
// needs, as the table is.
TEST(ScriptArguments, ThatChangeASpawnersPawnAreHeldToTheChecksOfThePawnTable) {
    // The same faulty change is tried twice: straight on a spawner, and inside a disguised kind,
    // where the path to the value is longer.
    const std::string speed = tag("pawn", tag("properties", tag("speed", "fast")));
    EXPECT_EQ(
        refusalOf(spawner("SmallBug", tag("limit", "1") + speed)),
        "levels/level_01.xml:2: \"params.pawn.properties.speed\" of the action \"ActivateSpawner\" must be a "
        "number above 0, but is \"fast\"");
    const std::string masked = tag("pawns", tag("SmallBug", tag("params", tag("limit", "1") + speed)));
    EXPECT_THAT(
        refusalOf(spawner("Incognito", masked)),
        testing::Optional(testing::StartsWith(R"(levels/level_01.xml:2: "params.pawns.SmallBug.params.)"
                                              R"(pawn.properties.speed" of the action)")));

    // What it is, what it shows and its body may change, as long as the game can make the bug.
    const std::string fast = tag("pawn", tag("properties", tag("speed", "200")));
    // A speed alone is enough: properties that the change does not name need not be repeated.
    EXPECT_EQ(refusalOf(spawner("SmallBug", tag("limit", "1") + fast)), std::nullopt);
    EXPECT_EQ(refusalOf(spawner("SmallBug", tag("limit", "1") + tag("pawn", tag("script", "Cockroach")))),
              std::nullopt);
    // Each message starts in the middle of a quoted path, because the check below puts
    // "params.pawn. in front of it. The body with nothing but a radius is refused over its filter,
    // which the change does not mention, so whoever changes physicBody must give the filter too.
    const std::pair<std::string, std::string> faults[] = {
        {tag("script", "Egg"),
         "script\" of the action \"ActivateSpawner\" is \"Egg\", a kind that plays the sequence \"born\", "
         "which the art \"SmallBug\" lacks"},
        {tag("properties", tag("imgFrozen", "none.png")),
         "properties.imgFrozen\" of the action \"ActivateSpawner\" names the picture \"none.png\", "
         "which cannot be read"},
        {tag("physicBody", tag("radius", "30")),
         "physicBody.filter\" of the action \"ActivateSpawner\" must let the bug meet the food: "
         "\"categoryBits\" with 2 or 4 in it, and \"maskBits\" with 1"},
        {tag("properties", tag("iceExplosion", "5")),
         "properties.iceExplosion\" of the action \"ActivateSpawner\" must be a record, but is 5"},
        {tag("properties", tag("squashSound", "squash1")),
         "properties.squashSound\" of the action \"ActivateSpawner\" is made by the game itself, "
         "and no file can set it"},
    };
    for (const auto& [change, message] : faults) {
        EXPECT_EQ(refusalOf(spawner("SmallBug", tag("limit", "1") + tag("pawn", change))),
                  "levels/level_01.xml:2: \"params.pawn." + message);
    }
}

// Though the wave that would start them never comes.
TEST(ScriptArguments, NameOnlyDisguisedKindsThatThePawnTableHoldsAndGiveEachALimit) {
    // The first kind is missing from the pawn table. The second is known but has a delay and no
    // limit.
    const std::pair<std::string, std::string> faults[] = {
        {tag("Dragon", tag("params", tag("limit", "1"))),
         R"("params.pawns.Dragon" of the action "ChangeProperties" names no pawn that an IncognitoSpawner )"
         "could disguise"},
        {tag("SlugBug", tag("params", tag("spawnDelay", "1"))),
         R"("params.pawns.SlugBug" of the action "ChangeProperties" needs a "params.limit": without one its )"
         "IncognitoSpawner would never finish"},
    };
    for (const auto& [pawns, message] : faults) {
        LevelBench bench;
        // ChangeProperties hands over the pawns without starting the spawner, and must pass the
        // same checks as ActivateSpawner.
        const std::string change =
            "<Action name='ChangeProperties' objectType='Spawner' "
            "objectName='IncognitoSpawner'>" +
            tag("params", tag("pawns", pawns)) + "</Action>";
        EXPECT_THAT([&] { bench.enter(quietScript() + event("Never", "\n" + change)); },
                    testing::ThrowsMessage<DataError>(testing::StrEq("levels/level_01.xml:3: " + message)));
        bench.game.engine.clearStage();
    }
}

TEST(ScriptArguments, TakeHexadecimalWholeNumbersWhereTheItemTablesDoNot) {
    LevelBench bench;
    // 0x0A is 10 and 0x0 is no delay, so all ten bugs come well within the two seconds. The wave
    // then raises "Done", whose action takes a hexadecimal count as well.
    bench.enter(event("LevelStarted", spawner("SmallBug", tag("limit", "0x0A") + tag("spawnDelay", "0x0"),
                                              tag("onLimitReached", "Done"))) +
                event("Done", control("SetEnemiesToKillVar", tag("count", "0x1"))));
    bench.runWithoutBugs(2s);
    EXPECT_EQ(bench.spawns.size(), 10u);
    EXPECT_EQ(LevelBench::count(bench.events, "Done"), 1);

    LevelBench table;
    // 0x26 is 38, the very speed it replaces, so the refusal is about the notation and not the
    // value.
    table.spoilConfig("pawns-config-iphone.xml", "<speed>38</speed>", "<speed>0x26</speed>");
    EXPECT_THAT([&] { table.enter(quietScript()); },
                testing::ThrowsMessage<DataError>(testing::EndsWith(
                    R"("properties.speed" of the item "SmallBug" must be a number above 0, but is "0x26")")));
}

TEST(ScriptArguments, OfEveryShippedScriptLoad) {
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(findResourceDirectory() / "levels")) {
        const std::string name = entry.path().filename().string();
        // The one file in the directory that is not loaded as a script.
        if (name == "levels.xml") continue;
        // The logic gets a callback that does nothing, so the scripts are read and checked without
        // a level to act on.
        LevelLogic logic([](const LevelAction&) {});
        // Reading the file is inside the check too: if value() throws, the failure names the file.
        EXPECT_NO_THROW(logic.loadFromText(readFile(entry.path()).value(), name)) << name;
        ++scripts;
    }
    // Without this count an empty directory would pass. It must change when a level script is
    // added or removed.
    EXPECT_EQ(scripts, 55);
}

}  // namespace
}  // namespace vex
