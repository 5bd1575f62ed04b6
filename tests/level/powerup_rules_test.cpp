#include <fmt/core.h>

#include <cmath>
#include <sstream>

#include "core/config_loader.h"
#include "core/utils.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "level/level_fixture.h"
#include "level/powerup_fixture.h"
#include "level/powerup_table.h"
#include "support/record_paths.h"

namespace vex {
namespace {

constexpr const char* configFile = "config/powerups-config-iphone.xml";

std::string shippedConfig() {
    return readFile(findResourceDirectory() / configFile).value();
}

/// The element of `path` within the item, made if the text lacks it.
pugi::xml_node elementOf(pugi::xml_node item, std::string_view path) {
    pugi::xml_node element = item;
    for (std::size_t start = 0;;) {
        const std::size_t dot = path.find('.', start);
        const std::string key(path.substr(start, dot - start));
        const pugi::xml_node child = element.child(key.c_str());
        element = child ? child : element.append_child(key.c_str());
        if (dot == std::string_view::npos) return element;
        start = dot + 1;
    }
}

pugi::xml_node itemOf(pugi::xml_node root, const std::string& item) {
    return root.find_child_by_attribute("item", "name", item.c_str());
}

/// A power-up configuration with one value set, in the shipped file or in another.
struct Setting {
    std::string item;
    std::string path;
    std::string value;
};

std::string withValues(const std::string& text, const std::vector<Setting>& settings) {
    pugi::xml_document document;
    document.load_string(text.c_str());
    for (const Setting& setting : settings) {
        pugi::xml_node element = elementOf(itemOf(document.document_element(), setting.item), setting.path);
        element.remove_children();
        element.append_child(pugi::node_pcdata).set_value(setting.value.c_str());
    }
    std::ostringstream written;
    document.save(written);
    return written.str();
}

/// "config/powerups-config-iphone.xml:12", where the value of the setting stands.
std::string placeOf(const std::string& text, const Setting& setting) {
    const XmlFile file(text, configFile);
    return file.where(elementOf(itemOf(file.root(), setting.item), setting.path));
}

std::string number(double value) {
    return fmt::format("{}", value);
}

/// A value as a file writes it.
std::string written(const Value& value) {
    if (const double* held = value.as<double>()) return number(*held);
    if (const bool* held = value.as<bool>()) return *held ? "true" : "false";
    if (const std::string* held = value.as<std::string>()) return *held;
    return "nothing";
}

/// The merged records of the power-ups as a level holds them, by kind.
std::map<std::string, Record> powerupRecords(const std::string& config) {
    LevelBench bench;
    bench.spoilConfig("powerups-config-iphone.xml", shippedConfig(), config);
    bench.enter(quietScript());
    std::map<std::string, Record> records;
    for (const std::string& kind : powerupKinds) records[kind] = bench.level->panel()->cell(kind)->config;
    return records;
}

/// The first power-up that reads the key, by the built-in table and the shipped file.
std::string itemFor(const std::map<std::string, Record>& records, std::string_view path) {
    for (const std::string& kind : powerupKinds) {
        if (!valueAt(records.at(kind), path).isEmpty()) return kind;
    }
    return path == "properties.foodCover" ? "PowerStandardShield" : "PowerUnmask";
}

/// The values that a rule takes at each end, if it has ends, and those past them, as written and as a message
/// quotes them.
struct Ends {
    std::optional<std::pair<std::string, std::string>> lowestAndHighest;
    std::vector<std::pair<std::string, std::string>> refused;
};

Ends endsOf(const Rule& rule) {
    switch (rule.kind) {
        case Rule::Kind::any: return {};
        case Rule::Kind::none: return {std::nullopt, {{"1", "1"}, {"true", "true"}, {"some", "\"some\""}}};
        case Rule::Kind::truth: return {{{"false", "true"}}, {{"0", "0"}, {"some", "\"some\""}}};
        case Rule::Kind::record: return {std::nullopt, {{"3", "3"}}};
        case Rule::Kind::text: {
            if (rule.word.empty()) return {std::nullopt, {{"1", "1"}}};
            const std::string word(rule.word);
            return {{{word, word}}, {{"1", "1"}, {"some", "\"some\""}}};
        }
        case Rule::Kind::number:
        case Rule::Kind::whole: break;
    }
    const double step = rule.kind == Rule::Kind::whole;
    const bool hasLeast = rule.least > std::numeric_limits<double>::lowest();
    const bool hasMost = rule.most < std::numeric_limits<double>::max();
    Ends ends;
    if (hasLeast && hasMost) ends.lowestAndHighest = {{number(rule.lowest()), number(rule.most)}};
    if (hasLeast) {
        const std::string below = number(rule.aboveLeast ? rule.least
                                         : step          ? rule.least - step
                                                         : std::nextafter(rule.least, -HUGE_VAL));
        ends.refused.emplace_back(below, below);
    }
    if (hasMost) {
        const std::string above = number(step ? rule.most + step : std::nextafter(rule.most, HUGE_VAL));
        ends.refused.emplace_back(above, above);
    }
    ends.refused.emplace_back("some", "\"some\"");
    return ends;
}

/// Every value that a file can set in every power-up's record: each number, truth and text.
void forEachLeaf(const Record& record, const std::string& prefix,
                 const std::function<void(const std::string&, const Value&)>& visit) {
    for (const auto& [key, value] : record.entries()) {
        const std::string path = prefix.empty() ? key : prefix + "." + key;
        if (const Record* inner = value.as<Record>()) {
            forEachLeaf(*inner, path, visit);
        } else if (value.as<double>() || value.as<bool>() || value.as<std::string>()) {
            visit(path, value);
        }
    }
}

// The game writes these itself, over anything that a file says: the class name, and the place of each drop.
bool isWrittenByTheGame(const std::string& path) {
    return path == "id" || path == "dropX" || path == "dropY";
}

TEST(PowerupRules, EveryBuiltInAndShippedValueIsDeclaredAndMeetsItsRule) {
    const std::pair<const char*, std::string> tables[] = {
        {"the built-in table", "<config/>"},
        {"the shipped file over it", shippedConfig()},
    };
    for (const auto& [table, config] : tables) {
        for (const auto& [kind, record] : powerupRecords(config)) {
            forEachLeaf(
                record, "", [&, &table = table, &kind = kind](const std::string& path, const Value& value) {
                    if (isWrittenByTheGame(path)) return;
                    const Rule* rule = ruleFor(powerupKeyRules(), kind, path);
                    if (!rule) {
                        ADD_FAILURE() << path << " of " << kind << " is not declared";
                    } else {
                        EXPECT_TRUE(rule->allows(value))
                            << path << " of " << kind << " in " << table << " is not " << rule->describe();
                    }
                });
        }
    }
}

// A value of the right kind that the game cannot take would end the game in the middle of a level: a shield
// of no radius as it is dropped, a mine with no delay as a bug steps on it.
/// Every key that a range bounds, in the first power-up that reads it, at the lowest end of its range and at
/// the highest, where it has one.
std::pair<std::vector<Setting>, std::vector<Setting>> settingsAtTheEnds() {
    const std::map<std::string, Record> shipped = powerupRecords(shippedConfig());
    std::vector<Setting> lowest, highest;
    for (const KeyRule& declared : powerupKeyRules()) {
        const std::string path(declared.path);
        const std::string item = declared.item.empty() ? itemFor(shipped, path) : std::string(declared.item);
        if (const auto& ends = endsOf(declared.rule).lowestAndHighest) {
            lowest.push_back({item, path, ends->first});
            highest.push_back({item, path, ends->second});
        } else if (declared.rule.kind == Rule::Kind::number || declared.rule.kind == Rule::Kind::whole) {
            // A range with one end: "at least".
            if (declared.rule.least > std::numeric_limits<double>::lowest())
                lowest.push_back({item, path, number(declared.rule.lowest())});
            if (declared.rule.most < std::numeric_limits<double>::max())
                highest.push_back({item, path, number(declared.rule.most)});
        }
    }
    return {lowest, highest};
}

TEST(PowerupRules, EachEndOfEachRangeLoadsAndTheValuesPastItAndAWordAreRefusedByName) {
    const std::map<std::string, Record> shipped = powerupRecords(shippedConfig());
    for (const KeyRule& declared : powerupKeyRules()) {
        const std::string path(declared.path);
        const std::string item = declared.item.empty() ? itemFor(shipped, path) : std::string(declared.item);
        SCOPED_TRACE(item + " " + path);
        for (const auto& [written, quoted] : endsOf(declared.rule).refused) {
            const Setting setting{item, path, written};
            const std::string text = withValues(shippedConfig(), {setting});
            LevelBench bench;
            bench.writeConfig("powerups-config-iphone.xml", text);
            try {
                bench.enter(quietScript());
                ADD_FAILURE() << written << " is taken";
            } catch (const DataError& error) {
                EXPECT_EQ(error.what(),
                          fmt::format("{}: \"{}\" of the item \"{}\" must be {}, but is {}",
                                      placeOf(text, setting), path, item, declared.rule.describe(), quoted));
            }
        }
    }

    const auto [lowest, highest] = settingsAtTheEnds();
    for (const auto& settings : {lowest, highest}) {
        const std::map<std::string, Record> records = powerupRecords(withValues(shippedConfig(), settings));
        for (const Setting& setting : settings) {
            const Value& held = valueAt(records.at(setting.item), setting.path);
            EXPECT_EQ(written(held), setting.value) << setting.item << " " << setting.path;
        }
    }
}

// What the rules take must play: a range that took what the game cannot play (a blast of no reach, a timer of
// no time) would end the game here. With each key in turn at the lowest end of its range and then at the
// highest, the power-up that reads it is bought twice, the second within the blast of the first, and used
// among bugs that it can reach: one that sits beside it, one that walks over it to the food, and more that
// come from the edges, tapped, stroked and killed.
TEST(PowerupRules, EachPowerUpPlaysWithEachKeyAtEitherEndOfItsRange) {
    const auto [lowest, highest] = settingsAtTheEnds();
    std::vector<Setting> settings = lowest;
    settings.insert(settings.end(), highest.begin(), highest.end());
    for (const Setting& setting : settings) {
        SCOPED_TRACE(fmt::format("{} {} {}", setting.item, setting.path, setting.value));
        PowerupBench bench(event("LevelStarted", activate("SmallBug", pace(0, 1))),
                           withValues(shippedConfig(), {setting}));
        bench.juice() = 1'000'000'000'000;
        // The food restore is for a food that has been bitten.
        bench.addBug("SmallBug", {160, 160});
        bench.secondsUntil([&] { return bench.field().food->health() < 1500; });
        const Vec2 at = PowerupBench::anywhere;
        bench.shopper.buy(setting.item, at);
        bench.shopper.buy(setting.item, at + Vec2{90, 0});
        // A mine that must keep farther from the food than the screen reaches is never dropped, and costs
        // nothing.
        const bool isNeverDropped =
            setting.path == "properties.unapplicableRadius" && setting.value == "100000";
        EXPECT_EQ(bench.stats.powerups[setting.item] == 0, isNeverDropped) << "the power-up was not used";
        bench.addSittingBug(at + Vec2{0, 30});
        bench.addBug("SmallBug", at + utils::vec2normalize(at - contentCenter) * 40);
        bench.bare.run(3s);
        for (int round = 0; round < 12; ++round) {
            bench.field().apply<Enemy>([&](Enemy& bug) { bench.bare.tap(bug.position()); });
            // A stroke held over frames, as a spray and a blade need.
            bench.shopper.drag(at, at + Vec2{60, 20});
            bench.bare.run(250ms);
        }
        bench.killBugs();
        bench.bare.run(2s);
        EXPECT_EQ(bench.screens.screenName(), LevelParams::name);
    }
}

// Each of these, accepted at the start, ended the game in the middle of a level with a message of the
// physics, of the timers or of the pictures that named no key: the first shield bought, a mine stepped on, a
// frog dropped, a blade made of a mine, a slash that leaves a mark, a power-up given a body of no size.
TEST(PowerupRules, ValuesThatEndedTheGameInALevelAreRefusedAtTheStart) {
    struct Fault {
        Setting setting;
        const char* message;
        std::string refusedPath = setting.path;  // a record is refused as a whole
    };
    const Fault faults[] = {
        {{"PowerStandardShield", "properties.innerRadius", "0"},
         "must be a number from 0.1 to 100000, but is 0"},
        {{"PowerElectricShield", "properties.outerRadius", "2147483648"},
         "must be a number from 0.1 to 100000, but is 2147483648"},
        {{"PowerMine", "properties.delay", "0"}, "must be a number above 0, but is 0"},
        {{"PowerMine", "properties.radius", "1e300"}, "must be a number from 0.1 to 100000, but is 1e+300"},
        {{"PowerMine", "properties.explosion.radius", "1e-300"},
         "must be a number from 0.1 to 100000, but is 1e-300"},
        {{"PowerHit", "properties.explosion.damageRadius", "-1"},
         "must be a number from 0.1 to 100000, but is -1"},
        {{"PowerTreeFrog", "properties.chewTime", "-1"}, "must be a number above 0, but is -1"},
        {{"PowerDartFrog", "properties.enemyDetectionAngle", "0"},
         "must be a number from 1.16 to 360, but is 0"},
        {{"PowerFireFrog", "properties.waypointDistance", "2147483648"},
         "must be a number from -10000 to 10000, but is 2147483648"},
        {{"PowerTreeFrog", "properties.enemyTriggerWidth", "1e300"},
         "must be a number from 1 to 25000, but is 1e+300"},
        {{"PowerDartFrog", "properties.waypointRadius", "0"}, "must be a number from 1 to 17677, but is 0"},
        {{"PowerCatana", "script", "PowerMine"}, "must be the word \"PowerCatana\", but is \"PowerMine\""},
        {{"PowerHit", "properties.cracks.script", "Explosion"},
         "must be the word \"Splash\", but is \"Explosion\""},
        {{"PowerFreeze", "properties.effect.script", "PowerMine"},
         "must be the word \"FreezeEffect\", but is \"PowerMine\""},
        {{"PowerCatana", "properties.slashFilename", "images_iphone/effects/none.png"},
         "names no picture that the game can read"},
        {{"PowerStandardShield", "filename", ""}, "names no picture that the game can read"},
        {{"PowerTreeFrog", "frogImage", "images_iphone"}, "names no picture that the game can read"},
        {{"PowerHit", "properties.cracks.filename", "config/powerups-config-iphone.xml"},
         "names no picture that the game can read"},
        {{"PowerHit", "physicBody.enabled", "true"}, "must be left out, but is a record", "physicBody"},
        {{"PowerTreeFrog", "rect", "true"}, "must be left out, but is true"},
        {{"PowerMine", "properties.explosion.physicBody.enabled", "true"},
         "must be left out, but is a record",
         "properties.explosion.physicBody"},
        {{"PowerDartFrog", "properties.filename", "images_iphone/powerups/shield.png"},
         "must be left out, but is \"images_iphone/powerups/shield.png\""},
        {{"PowerUnmask", "filename", "images_iphone/powerups/shield.png"},
         "must be left out, but is \"images_iphone/powerups/shield.png\""},
    };
    for (const auto& [setting, message, refusedPath] : faults) {
        SCOPED_TRACE(setting.item + " " + setting.path + " " + setting.value);
        LevelBench bench;
        const std::string text = withValues(shippedConfig(), {setting});
        bench.spoilConfig("powerups-config-iphone.xml", shippedConfig(), text);
        try {
            bench.enter(quietScript());
            ADD_FAILURE() << "the level started";
        } catch (const DataError& error) {
            EXPECT_EQ(error.what(), fmt::format("{}: \"{}\" of the item \"{}\" {}",
                                                placeOf(text, {setting.item, refusedPath, ""}), refusedPath,
                                                setting.item, message));
        }
        bench.game.engine.clearStage();
    }
}

}  // namespace
}  // namespace vex
