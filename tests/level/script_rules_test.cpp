#include <fmt/core.h>

#include "core/config_loader.h"
#include "engine/base/log.h"
#include "level/level_fixture.h"
#include "level/script/script_arguments.h"

namespace vex {
namespace {

/// Starts level 1 with one action on the second line of its script, and gives what refused it, if anything.
std::optional<std::string> refusalOf(const std::string& action) {
    LevelBench bench;
    std::optional<std::string> refusal;
    try {
        bench.enter(event("LevelStarted", "\n" + action));
    } catch (const DataError& error) {
        refusal = error.what();
        EXPECT_FALSE(bench.savedRecord()) << action;
    }
    bench.game.engine.clearStage();
    return refusal;
}

std::string spawner(const std::string& kind, const std::string& params, const std::string& more = "") {
    return "<Action name='ActivateSpawner' objectType='Spawner' objectName='" + kind + "Spawner'>" +
           tag("params", params) + more + "</Action>";
}

std::string card(const std::string& action, const std::string& arguments) {
    return control(action, arguments + tag("onClose", "ResumeGame"));
}

std::string limited(const std::string& key, const std::string& value) {
    return tag("limit", "1") + tag(key, value);
}

TEST(ScriptArguments, LoadFromTheLowestToTheHighestValueAndAreRefusedByNamePastEitherEnd) {
    struct Case {
        std::string action;
        std::string refusal;  ///< empty where the script loads
    };
    const std::string count = R"("count" of the action "SetEnemiesToKillVar" must be a whole number from 1 )"
                              "to 1000000000, but is ";
    const std::string bugCard = R"("imageNumber" of the action "ShowInfoAboutBug" must be a whole number )"
                                "from 1 to 19, but is ";
    const std::string perkCard = R"("imageNumber" of the action "ShowInfoAboutPowerup" must be a whole )"
                                 "number from 1 to 12, but is ";
    const std::string limit = R"("params.limit" of the action "ActivateSpawner" must be a whole number from )"
                              "0 to 1000000000, but is ";
    const auto delay = [](const std::string& key) {
        return fmt::format(
            R"("params.{}" of the action "ActivateSpawner" must be a number from 0 to 86400, but )"
            "is ",
            key);
    };
    const std::string holes =
        R"("params.maxSpawners" of the action "ActivateSpawner" must be a whole number )"
        "from 1 to 1000000000, but is ";
    const auto disguised = [](const std::string& limit) {
        return tag("pawns", tag("SmallBug", tag("params", tag("limit", limit) + tag("spawnDelay", "1"))));
    };
    const std::string maskLimit = R"("params.pawns.SmallBug.params.limit" of the action "ActivateSpawner" )"
                                  "must be a whole number from 1 to 1000000000, but is ";
    const Case cases[] = {
        {control("SetEnemiesToKillVar", tag("count", "1")), ""},
        {control("SetEnemiesToKillVar", tag("count", "1000000000")), ""},
        {control("SetEnemiesToKillVar", tag("count", "0")), count + "0"},
        {control("SetEnemiesToKillVar", tag("count", "1000000001")), count + "1000000001"},
        {control("SetEnemiesToKillVar", tag("count", "35.5")), count + "35.5"},
        {control("SetEnemiesToKillVar", tag("count", "many")), count + "text"},
        {card("ShowInfoAboutBug", tag("imageNumber", "1")), ""},
        {card("ShowInfoAboutBug", tag("imageNumber", "19")), ""},
        {card("ShowInfoAboutBug", tag("imageNumber", "0")), bugCard + "0"},
        {card("ShowInfoAboutBug", tag("imageNumber", "20")), bugCard + "20"},
        {card("ShowInfoAboutBug", tag("imageNumber", "first")), bugCard + "text"},
        {card("ShowInfoAboutPowerup", tag("imageNumber", "12")), ""},
        {card("ShowInfoAboutPowerup", tag("imageNumber", "13")), perkCard + "13"},
        {control("ShowInfoAboutBug", tag("imageNumber", "1") + tag("onClose", "7")),
         R"("onClose" of the action "ShowInfoAboutBug" must be text, but is a number)"},
        {spawner("SmallBug", tag("limit", "0")), ""},
        {spawner("SmallBug", tag("limit", "1000000000")), ""},
        {spawner("SmallBug", tag("limit", "-1")), limit + "-1"},
        {spawner("SmallBug", tag("limit", "1000000001")), limit + "1000000001"},
        {spawner("SmallBug", tag("limit", "2.5")), limit + "2.5"},
        {spawner("SmallBug", tag("limit", "ten")), limit + "text"},
        {spawner("SmallBug", limited("spawnDelay", "0")), ""},
        {spawner("SmallBug", limited("spawnDelay", "86400")), ""},
        {spawner("SmallBug", limited("spawnDelay", "86400.5")), delay("spawnDelay") + "86400.5"},
        {spawner("SmallBug", limited("spawnDelay", "-0.01")), delay("spawnDelay") + "-0.01"},
        {spawner("SmallBug", limited("spawnDelay", "slow")), delay("spawnDelay") + "text"},
        {spawner("SmallBug", limited("startDelay", "0")), ""},
        {spawner("SmallBug", limited("startDelay", "86400")), ""},
        {spawner("SmallBug", limited("startDelay", "1e308")), delay("startDelay") + "1e+308"},
        {spawner("SmallBug", limited("startDelay", "-1")), delay("startDelay") + "-1"},
        {spawner("SmallBug", limited("startDelay", "true")), delay("startDelay") + "true or false"},
        {spawner("Termite", limited("maxSpawners", "1")), ""},
        {spawner("Termite", limited("maxSpawners", "1000000000")), ""},
        {spawner("Termite", limited("maxSpawners", "0")), holes + "0"},
        {spawner("Termite", limited("maxSpawners", "1000000001")), holes + "1000000001"},
        {spawner("Termite", limited("maxSpawners", "some")), holes + "text"},
        {spawner("Incognito", disguised("1")), ""},
        {spawner("Incognito", disguised("0")), maskLimit + "0"},
        {spawner("Incognito", disguised("one")), maskLimit + "text"},
        {spawner("SmallBug", "", tag("onLimitReached", "Wave_10|Wave_20")), ""},
        {spawner("SmallBug", tag("limit", "1"), tag("onLimitReached", "10")),
         R"("onLimitReached" of the action "ActivateSpawner" must be text, but is a number)"},
        {"<Action name='ChangeProperties' objectType='Spawner'><params>5</params></Action>",
         R"("params" of the action "ChangeProperties" must be a record, but is a number)"},
    };
    for (const auto& [action, refusal] : cases) {
        const std::optional<std::string> seen = refusalOf(action);
        if (refusal.empty()) {
            EXPECT_FALSE(seen) << action << "\n" << *seen;
        } else {
            EXPECT_EQ(seen.value_or("loaded"), "levels/level_01.xml:2: " + refusal) << action;
        }
    }
}

// Whatever the pawn table declares, a script's change to a spawner's pawn is held to it.
TEST(ScriptArguments, ThatChangeASpawnersPawnAreHeldToTheRulesOfThePawnTable) {
    const std::string speed = tag("pawn", tag("properties", tag("speed", "fast")));
    EXPECT_THAT(
        refusalOf(spawner("SmallBug", tag("limit", "1") + speed)),
        testing::Optional(testing::StartsWith(
            R"(levels/level_01.xml:2: "params.pawn.properties.speed" of the action "ActivateSpawner" )"
            "must be")));
    const std::string masked = tag("pawns", tag("SmallBug", tag("params", tag("limit", "1") + speed)));
    EXPECT_THAT(
        refusalOf(spawner("Incognito", masked)),
        testing::Optional(testing::StartsWith(R"(levels/level_01.xml:2: "params.pawns.SmallBug.params.)"
                                              R"(pawn.properties.speed" of the action)")));
}

// Though the wave that would start them never comes.
TEST(ScriptArguments, NameOnlyDisguisedKindsThatThePawnTableHoldsAndGiveEachALimit) {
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
    bench.enter(event("LevelStarted", spawner("SmallBug", tag("limit", "0x0A") + tag("spawnDelay", "0x0"),
                                              tag("onLimitReached", "Done"))) +
                event("Done", control("SetEnemiesToKillVar", tag("count", "0x1"))));
    bench.runWithoutBugs(2s);
    EXPECT_EQ(bench.spawns.size(), 10u);
    EXPECT_EQ(LevelBench::count(bench.events, "Done"), 1);

    const Record builtIn{{"SmallBug", Record{{"properties", Record{{"speed", 50}}}}}};
    EXPECT_THAT(
        [&] {
            ConfigLoader::loadFromText(
                "<config><item name='SmallBug'><properties><speed>0x0A</speed></properties></item></config>",
                "items.xml", builtIn);
        },
        testing::ThrowsMessage<DataError>(testing::StrEq(
            R"(items.xml:1: "properties.speed" of the item "SmallBug" must be a number, but is text)")));
}

TEST(ScriptArguments, OfEveryShippedScriptLoad) {
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(findResourceDirectory() / "levels")) {
        const std::string name = entry.path().filename().string();
        if (name == "levels.xml") continue;
        LevelLogic logic([](const LevelAction&) {});
        EXPECT_NO_THROW(logic.loadFromText(readFile(entry.path()).value(), name, scriptArgumentRule)) << name;
        ++scripts;
    }
    EXPECT_EQ(scripts, 55);
}

}  // namespace
}  // namespace vex
