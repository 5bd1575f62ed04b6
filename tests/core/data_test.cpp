/*
 * Holds the readers of outside data to what they take and to the words with which they refuse it.
 * Item files go from XML through `ConfigLoader` into records, whose leaves get their kind from
 * their text; `checkedItems` then merges them over built-in records and looks for a fault.
 * Settings are written to a temporary folder and read back with `loadSettings`. Bad data is
 * expected to end in a `DataError` that says where the fault is. Level order, the choice of
 * language and the helpers in `utils` are checked on plain values.
 */
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <thread>

#include "core/config_loader.h"
#include "core/game_vars.h"
#include "core/utils.h"
#include "engine/base/log.h"

namespace vex {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using testing::ThrowsMessage;

TEST(Record, MergesKeyByKeyAndLeavesItsSourcesAlone) {
    const Record prototype{
        {"name", "bug"}, {"on", true}, {"properties", Record{{"speed", 50}, {"health", 100}}}};
    // Two records under one key are merged, so "health" survives the change of "speed". A value of
    // another kind is replaced whole, as the text under "name" is by a record.
    const Record merged =
        prototype.with({{"on", false}, {"name", Record{{"a", 1}}}, {"properties", Record{{"speed", 38}}}});

    EXPECT_EQ(merged.record("properties").number("speed"), 38);
    EXPECT_EQ(merged.record("properties").number("health"), 100);
    // The fallback is the opposite of what is expected, so a lost key could not pass for a false
    // one.
    EXPECT_FALSE(merged.flag("on", true));
    EXPECT_EQ(merged.record("name").integer("a"), 1);
    EXPECT_EQ(prototype.record("properties").number("speed"), 50);
    EXPECT_TRUE(prototype.flag("on"));
}

TEST(ConfigLoader, TypesItsLeaves) {
    // Space around a number is dropped, and a plus sign or a missing leading zero is fine. "0e999"
    // is simply 0, whatever its exponent.
    const std::pair<const char*, double> numbers[] = {
        {"2.0", 2}, {"1e3", 1000}, {" -4\n", -4}, {"+.5", 0.5}, {"0e999", 0}};
    for (const auto& [text, number] : numbers) {
        EXPECT_THAT(ConfigLoader::typed(text)->as<double>(), testing::Pointee(number)) << text;
    }
    // The case of the letters does not matter.
    EXPECT_THAT(ConfigLoader::typed("TRUE")->as<bool>(), testing::Pointee(true));
    EXPECT_THAT(ConfigLoader::typed("False")->as<bool>(), testing::Pointee(false));
    // What is neither number nor flag stays text, unchanged. Unlike a number, a flag may have no
    // space around it: "true " keeps its space and is text.
    for (const char* text : {"yes", "true ", "nan", "inf", "--1", "1e999x", "3 bugs", "0x10", "-0X1f", ""}) {
        EXPECT_THAT(ConfigLoader::typed(text)->as<std::string>(), testing::Pointee(std::string(text)))
            << text;
    }
    // Numbers all the same, which must not pass for words.
    for (const char* text : {"1e999", " -1e400 ", "1e-400"}) {
        EXPECT_FALSE(ConfigLoader::typed(text)) << text;
        // By default `typed` gives nothing for these. With `true` as the last argument it gives an
        // infinity that marks a number out of range, even for "1e-400", which is too small rather
        // than too large.
        const auto kept = ConfigLoader::typed(text, ConfigLoader::Numbers::decimal, true);
        ASSERT_TRUE(kept && kept->as<double>()) << text;
        EXPECT_TRUE(std::isinf(*kept->as<double>())) << text;
    }
}

TEST(ConfigLoader, LetsLaterEntriesWinAndSkipsStrangers) {
    // The second "A" replaces the first whole and is not merged with it, so `old` is gone. Inside
    // one item the later `order` wins, loose text beside the elements is dropped, and a `note`
    // makes no entry.
    const Record items = ConfigLoader::loadFromText(R"(<config>
        <item name="A"><old>1</old></item>
        <note name="B"/>
        <item name="A">lost<order>1</order><order>5</order><properties><price>30</price></properties></item>
        </config>)",
                                                    "items.xml");

    ASSERT_EQ(items.entries().size(), 1u);
    EXPECT_FALSE(items.record("A").has("old"));
    EXPECT_EQ(items.record("A").integer("order"), 5);
    EXPECT_EQ(items.record("A").record("properties").integer("price"), 30);
}

/// Reads items and holds each one that `builtIn` has, once merged over it, to `rules`, as the tables are
/// held.
Record checkedItems(const std::string& text, const Record& builtIn, KeyRules rules = {}) {
    const ConfigLoader::ItemFile file(text, "items.xml");
    for (const auto& [item, changes] : file.items.entries()) {
        // For an item that `builtIn` lacks this is an empty record, so its keys have no built-in
        // kind to match and only `rules` can refuse them.
        const Record base = builtIn.record(item);
        const auto ruleAt = [&, &item = item](std::string_view path) { return ruleFor(rules, item, path); };
        // The merged record is checked, not the changes alone, and the check ends at the first
        // fault. `refuse` throws, with the file's name and the line in front of the message.
        if (const auto fault = firstFault(base.with(file.items.record(item)), base, ruleAt))
            file.originOf(item).refuse(*fault);
    }
    // These are the file's own entries, without the built-in values, so what a test reads from
    // them was really in the file.
    return file.items;
}

TEST(ConfigLoader, SaysWhereAFileIsWrong) {
    // A tag that does not match and an item without a name are both told with their line, the
    // second.
    for (const char* text : {"<config>\n<item name='A'></oops></config>", "<config>\n<item/></config>"}) {
        EXPECT_THAT([&] { ConfigLoader::loadFromText(text, "items.xml"); },
                    ThrowsMessage<DataError>(HasSubstr("items.xml:2: ")));
    }
    // Beyond what a number holds, with and without a range to name.
    const KeyRule width[] = {{"", "touchWidth", number(10, 480)}};
    // The loader has to keep such a number until this check; if it were dropped, the key would
    // look as if it had not been given. The line is 3, because the `<config>` put in front ends
    // one line and the item itself another.
    const std::pair<const char*, const char*> beyond[] = {
        {"<item name='SmallBug'>\n<properties><speed>1e400</speed></properties></item>",
         "items.xml:3: \"properties.speed\" of the item \"SmallBug\" is a number beyond any that the game "
         "can "
         "hold"},
        {"<item name='SmallBug'>\n<touchWidth>-1e400</touchWidth></item>",
         "items.xml:3: \"touchWidth\" of the item \"SmallBug\" must be a number from 10 to 480, but is a "
         "number "
         "beyond any that the game can hold"},
    };
    for (const auto& [items, message] : beyond) {
        // `StrEq` compares the whole message, so a change of wording has to be made here too.
        EXPECT_THAT([&] { checkedItems(std::string("<config>\n") + items + "</config>", {}, width); },
                    ThrowsMessage<DataError>(testing::StrEq(message)));
    }
}

TEST(ConfigLoader, RefusesByNameAValueOfAnotherKindThanTheBuiltInOneThatItReplaces) {
    // The built-in value sets the kind that a file has to bring, so there is one here for each
    // kind of fault below: number, text, list, record and flag. `layer` holds a pointer, which no
    // text in a file can stand for.
    const Record builtIn{
        {"SmallBug", Record{{"layer", std::make_shared<int>(7)},
                            {"properties", Record{{"speed", 50},
                                                  {"imgFrozen", "frozen.png"},
                                                  {"slashes", Value::List{"green.png"}},
                                                  {"iceExplosion", Record{{"scale", 2}}}}}}},
        {"PowerUnmask", Record{{"forceClose", true}}},
    };
    const auto load = [&](const std::string& items) {
        return checkedItems("<config>\n" + items + "</config>", builtIn);
    };

    // A value of the same kind, and anything under a key or an item that the built-in table lacks, is taken.
    const Record items = load(R"(<item name="SmallBug"><score>lots</score><properties><speed>38</speed>
        <imgFrozen>ice.png</imgFrozen><iceExplosion><scale>3</scale><radius>wide</radius></iceExplosion>
        </properties></item><item name="Tick"><properties>7</properties></item>
        <item name="PowerUnmask"><forceClose>FALSE</forceClose></item>)");
    EXPECT_EQ(items.record("SmallBug").record("properties").number("speed"), 38);
    EXPECT_EQ(items.record("SmallBug").text("score"), "lots");
    EXPECT_EQ(items.record("SmallBug").record("properties").record("iceExplosion").text("radius"), "wide");
    // Kinds are compared within one item: `properties` is a record in "SmallBug", but "Tick" is
    // not built in and may make it a number.
    EXPECT_EQ(items.record("Tick").integer("properties"), 7);
    EXPECT_FALSE(items.record("PowerUnmask").flag("forceClose", true));

    // Each fault is on the third line.
    const auto bug = [](const std::string& keys) { return "<item name='SmallBug'>" + keys + "</item>"; };
    const auto properties = [&](const std::string& keys) {
        return bug("<properties>" + keys + "</properties>");
    };
    const auto key = [](const std::string& path) { return "\"" + path + "\" of the item \"SmallBug\" "; };
    // The value is told as it was read. "38,5" and "0x26" are no numbers and are quoted as text,
    // while `True` has become a flag and stands without quotes. In the same way 1 is a number and
    // not taken for true.
    const std::pair<std::string, std::string> faults[] = {
        {properties("\n<speed>fast</speed>"), key("properties.speed") + "must be a number, but is \"fast\""},
        {properties("\n<speed>38,5</speed>"), key("properties.speed") + "must be a number, but is \"38,5\""},
        {properties("\n<speed>0x26</speed>"), key("properties.speed") + "must be a number, but is \"0x26\""},
        {properties("\n<speed>True</speed>"), key("properties.speed") + "must be a number, but is true"},
        {bug("\n<properties>5</properties>"), key("properties") + "must be a record, but is 5"},
        {bug("\n<properties></properties>"), key("properties") + "must be a record, but is empty"},
        {properties("<iceExplosion>\n<scale><x>1</x></scale></iceExplosion>"),
         key("properties.iceExplosion.scale") + "must be a number, but is a record"},
        {properties("\n<imgFrozen><file>ice.png</file></imgFrozen>"),
         key("properties.imgFrozen") + "must be text, but is a record"},
        {properties("\n<slashes>red.png</slashes>"),
         key("properties.slashes") + "must be a list, but is \"red.png\""},
        {bug("\n<layer>bugs</layer>"), key("layer") + "is made by the game itself, and no file can set it"},
        {"<item name='PowerUnmask'>\n<forceClose>1</forceClose></item>",
         "\"forceClose\" of the item \"PowerUnmask\" must be true or false, but is 1"},
    };
    for (const auto& [text, message] : faults) {
        EXPECT_THAT([&] { load(text); }, ThrowsMessage<DataError>(testing::StrEq("items.xml:3: " + message)));
    }

    // A message quotes no more than a short piece of a name, or of a value, that a file brings.
    const std::string name(100'000, 'n');
    // Nothing is built in for this item, so the refusal can come only from this rule.
    const KeyRule speed[] = {{"", "properties.speed", number(5, 1800)}};
    EXPECT_THAT(
        [&] {
            checkedItems("<config><item name='" + name + "'><properties><speed>" + name +
                             "</speed></properties></item></config>",
                         {}, speed);
        },
        ThrowsMessage<DataError>(
            testing::StrEq("items.xml:1: \"properties.speed\" of the item \"" + std::string(80, 'n') +
                           "... (100000 bytes)\" must be a number from 5 to 1800, but is \"" +
                           std::string(80, 'n') + "... (100000 bytes)\"")));
}

TEST(LevelCatalogue, ChainsLevelsInDocumentOrderAndListsThemByNumber) {
    // Ids are compared as numbers: set 2 comes before set 10, which would be first as text. Two
    // levels share the id 1, and the later one, "d", takes the place in the list.
    const auto sets = parseLevelCatalogue(R"(<LevelSets>
        <LevelSet Id="10"><Levels><Level Id="10" File="a"/><Level Id="9" File="b"/></Levels>
            <Config><Food>food2</Food></Config></LevelSet>
        <LevelSet Id="2" Columns="4"><Levels><Level Id="1" File="c"/><Level Id="1" File="d"/></Levels></LevelSet>
        </LevelSets>)",
                                          "levels.xml");

    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].Columns, 4);
    EXPECT_EQ(sets[1].Columns, 6);
    ASSERT_EQ(sets[0].Levels.size(), 1u);
    EXPECT_EQ(sets[0].Levels[0]->File, "d");
    // The set's `Config` stands after its `Levels` here and still reaches them.
    EXPECT_EQ(sets[1].Levels[0]->Config.text("Food"), "food2");
    std::string chain;
    // Level 10 comes second in its set's list but first in the document, so the walk starts there.
    // It goes on from "b" into the next set and passes "c", which the list has lost to "d". A null
    // `next` ends it.
    for (LevelRef level = sets[1].Levels[1]; level; level = level->next) chain += level->File;
    EXPECT_EQ(chain, "abcd");
    // An empty text is an empty catalogue and no fault.
    EXPECT_TRUE(parseLevelCatalogue("", "levels.xml").empty());
}

TEST(Settings, ComeFromAFileThatIsCheckedKeyByKey) {
    const TemporaryDirectory folder;
    const Path file = folder.path() / "mine.json";
    writeFileSafely(file,
                    R"({"siteUrl": "http://localhost/", "GOD_MODE": true, "BanrotaCacheRefreshTime": 5})");
    const Settings settings = loadSettings(file);
    EXPECT_EQ(settings.siteUrl, "http://localhost/");
    EXPECT_TRUE(settings.GOD_MODE);
    EXPECT_EQ(settings.BanrotaCacheRefreshTime, 5);
    // The file does not mention this key, so it keeps its default.
    EXPECT_TRUE(settings.onDevice);

    // A misspelt key is refused rather than passed over, so a setting cannot be lost without a
    // word.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"devMod": true})", "\"devMod\" is no setting"},
        {R"({"devMode": "yes"})", "\"devMode\" must be a boolean"},
        {R"({"BanrotaCacheRefreshTime": 2.5})", "must be a whole number"},
        {"[]", "must be a JSON object"},
        {"{\n\n oops", "line 3"},
    };
    for (const auto& [text, message] : faults) {
        writeFileSafely(file, text);
        EXPECT_THAT([&] { loadSettings(file); },
                    ThrowsMessage<DataError>(testing::AllOf(HasSubstr("mine.json"), HasSubstr(message))));
    }
    // A file that is not there, or that is a folder, is told with why, as every file the game reads is.
    EXPECT_THAT([&] { loadSettings(folder.path() / "none.json"); },
                ThrowsMessage<DataError>(testing::EndsWith("none.json: No such file or directory")));
    EXPECT_THAT([&] { loadSettings(folder.path()); },
                ThrowsMessage<DataError>(testing::EndsWith(": Is a directory")));

    // Beyond what the setting holds, a whole number would wrap round to another one.
    for (const std::string number : {"9223372036854775808", "18446744073709551615", "18446744073709551616",
                                     "-9223372036854775809", "1e99"}) {
        writeFileSafely(file, "{\"BanrotaCacheRefreshTime\": " + number + "}");
        // The message names the setting but must not repeat the number.
        EXPECT_THAT([&] { loadSettings(file); },
                    ThrowsMessage<DataError>(testing::AllOf(
                        HasSubstr("mine.json: \"BanrotaCacheRefreshTime\" is a whole number beyond"),
                        Not(HasSubstr(number)))));
    }
}

TEST(Settings, MayComeThroughAPipe) {
    // As from `--settings <(some-tool)`: the file is the player's own choice, unlike the game's files.
    const TemporaryDirectory folder;
    const Path pipe = folder.path() / "settings";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe to write waits until someone opens it to read, so on one thread the test
    // would hang. The stream is a temporary: it closes at the end of the statement, which gives
    // the reader its end of file.
    std::thread writer([&] { std::ofstream(pipe) << R"({"siteUrl": "http://localhost/"})"; });
    const Settings settings = loadSettings(pipe);
    // A thread that is still joinable when it is destroyed ends the program.
    writer.join();
    EXPECT_EQ(settings.siteUrl, "http://localhost/");
}

TEST(Settings, ThatAreNoJsonAreRefusedWithoutQuotingTheFile) {
    const TemporaryDirectory folder;
    const Path file = folder.path() / "mine.json";
    std::string digits;  // a secret made only of digits, too long for any number
    // This makes 400 digits, while the largest double has 309.
    for (int repeat = 0; repeat < 50; ++repeat) digits += "93817264";
    // Columns count from 1 and point at the character that breaks the syntax: in the first text
    // the value's quote is at column 20, its eight characters fill 21 to 28, and the raw line
    // break is at 29. In the fourth, "f" could begin `false`, so the fault is the "3" after it. An
    // overflow is told at the number's first character.
    const std::tuple<std::string, const char*, const char*> faults[] = {
        {"{\"CBAppSignature\": \"9f3ac1d2\n77e0\"}", "line 1, column 29: ", "syntax error"},
        {"{\n  \"consumer_secret\": \"9f3ac1d2\\q77e0\"}", "line 2, column 32: ", "syntax error"},
        {"{\"consumer_secret\": \"9f3ac1d277e0\"", "line 1, column 35: ", "syntax error"},
        {"{\"consumer_secret\": 9f3ac1d277e0}", "line 1, column 23: ", "syntax error"},
        {"{\"consumer_secret\": " + digits + "}", "line 1, column 21: ", "number overflow"},
        {"{\n  \"CBAppSignature\": -9381726493817264e93817264\n}", "line 2, column 21: ", "number overflow"},
    };
    for (const auto& [text, where, kind] : faults) {
        SCOPED_TRACE(text);
        writeFileSafely(file, text);
        // Each secret begins with one of these two pieces, apart from a sign, so a message that
        // quoted even its first eight characters would fail. It also has to stay on one line,
        // though some of the texts have several.
        EXPECT_THAT([&] { loadSettings(file); },
                    ThrowsMessage<DataError>(testing::AllOf(
                        StartsWith(file.string() + ": "), HasSubstr(where), HasSubstr(kind),
                        Not(HasSubstr("9f3ac1d2")), Not(HasSubstr("93817264")), Not(HasSubstr("\n")))));
    }
}

TEST(Settings, AreReadOnlyUpToASizeThatNoSettingsFileReaches) {
    const TemporaryDirectory folder;
    const Path file = folder.path() / "mine.json";
    // Leading spaces are valid JSON, so only the size can be the reason for the refusal.
    writeFileSafely(file, std::string(2 * 1024 * 1024, ' ') + "{}");
    // `/dev/zero` has no end and no size to ask for beforehand, so the limit has to hold while
    // reading.
    for (const Path& endless : {file, Path("/dev/zero")}) {
        EXPECT_THAT([&] { loadSettings(endless); },
                    ThrowsMessage<DataError>(StartsWith(endless.string() + " holds more than")));
    }
    // With this the limit is known to lie between 64 KiB and 2 MiB.
    writeFileSafely(file, std::string(64 * 1024, ' ') + "{}");
    EXPECT_NO_THROW(loadSettings(file));
}

TEST(GameVars, ChoosesOneOfItsLanguages) {
    // The region after the language is ignored, so "uk-UA" gives "uk". A name that matches no
    // language, an empty one included, ends in English.
    EXPECT_EQ(GameVars({}, "uk-UA").lang, "uk");
    for (const char* other : {"pt_BR", "DE", "C", ""}) EXPECT_EQ(GameVars({}, other).lang, "en");
    EXPECT_EQ(GameVars({.devMode = true}, "de_DE").lang, "en");
}

TEST(Utils, HandleTheirEdges) {
    // Halves go up, towards positive infinity, so -2.5 gives -2 where `std::round` would give -3.
    EXPECT_EQ(utils::round(2.5), 3);
    EXPECT_EQ(utils::round(-2.5), -2);
    // The second argument counts decimal places, and a negative one goes left of the point: -2
    // rounds to hundreds.
    EXPECT_EQ(utils::round(150, -2), 200);
    // A zero vector has no direction, but the result still has length 1, so callers get no
    // division by zero.
    EXPECT_EQ(utils::vec2normalize({0, 0}).length(), 1);

    // A separator at either end makes no empty piece, but two in a row do.
    EXPECT_THAT(utils::split("|a|b|", '|'), ElementsAre("a", "b"));
    EXPECT_THAT(utils::split("a||b", '|'), ElementsAre("a", "", "b"));
    EXPECT_THAT(utils::split("", '|'), ElementsAre());

    EXPECT_EQ(utils::comma_value(999), "999");
    // The minus sign does not count as a digit, or a comma would follow it directly.
    EXPECT_EQ(utils::comma_value(-100000), "-100,000");
    EXPECT_EQ(utils::comma_value(1234567), "1,234,567");

    // Part of a second is cut off, not rounded, so 59.9 s does not show as a minute. Hours appear
    // once there is a whole one: 3661 = 3600 + 60 + 1.
    EXPECT_EQ(utils::secondsToClock(59.9s), "00:59");
    EXPECT_EQ(utils::secondsToClock(3599s), "59:59");
    EXPECT_EQ(utils::secondsToClock(3661s), "01:01:01");
}

}  // namespace
}  // namespace vex
