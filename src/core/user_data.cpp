/*
 * Turns the player's saved progress into JSON text and back, and answers whether levels are
 * passed. The describe overloads list the fields; a Reader or Writer visits them and calls
 * describe again for nested structs, so one list serves both directions. fromJson fills a default
 * UserData and keeps the text in loadedJson. toJson parses that text again and writes the members
 * over it, so fields that describe does not list stay in place. The two passed checks look at the
 * entries in levels_data, which complete fills from the catalogue.
 */
#include "core/user_data.h"

#include "assets/json.h"
#include "core/music_themes.h"

namespace vex {
namespace {

// This is below 2^53, so a double holds whole numbers up to here exactly and the cast in
// wholeNumber loses nothing.
constexpr Amount largestAmount = 1'000'000'000'000'000;
constexpr int deepestNesting = 100;

// The layout of the file, written once for both directions: `visit` is a Reader or a Writer.

void describe(auto visit, LevelResult& result) {
    visit("highscore", result.highscore);
    // The bounds matter to the Reader alone; the Writer swallows them. A saved 4 is refused and
    // the stars stay 0.
    visit("stars", result.stars, 0, 3);
    visit("passed", result.passed);
    visit("lastPlayedTime", result.lastPlayedTime);
}

void describe(auto visit, FreeJuiceReward& reward) {
    visit("active", reward.active);
    visit("reward", reward.reward);
}

void describe(auto visit, UserData::SetTotals& totals) {
    visit("score", totals.score);
    visit("stars", totals.stars);
}

void describe(auto visit, UserData::Story& story) {
    visit("score", story.score);
    visit("vcode", story.vcode);
    visit("vcode_score", story.vcode_score);
    visit("levelSets", story.levelSets);
}

void describe(auto visit, UserData::Survival& survival) {
    visit("score", survival.score);
}

void describe(auto visit, UserData::Rewards& rewards) {
    visit("facebook", rewards.facebook);
    visit("twitter", rewards.twitter);
}

void describe(auto visit, UserData::Stats& stats) {
    visit("enemiesKilled", stats.enemiesKilled);
    visit("enemiesKilledElectric", stats.enemiesKilledElectric);
    visit("enemiesKilledFrozen", stats.enemiesKilledFrozen);
    visit("enemiesKilledSpray", stats.enemiesKilledSpray);
    visit("casualties", stats.casualties);
    visit("powerups", stats.powerups);
}

void describe(auto visit, UserData::Settings& settings) {
    visit("soundOn", settings.soundOn);
    visit("musicOn", settings.musicOn);
    // Themes count from 1, so the list's size is itself a valid choice while 0 is refused.
    visit("musicTheme", settings.musicTheme, 1, static_cast<int>(musicThemes.size()));
}

void describe(auto visit, UserData& data) {
    visit("story", data.story);
    visit("survival", data.survival);
    visit("juice", data.juice);
    visit("juiceSpent", data.juiceSpent);
    visit("freeJuiceRewards", data.freeJuiceRewards);
    visit("stats", data.stats);
    visit("settings", data.settings);
    visit("nextReviewTime", data.nextReviewTime);
    visit("reviewCancelCounter", data.reviewCancelCounter);
    visit("arrowWasCreated", data.arrowWasCreated);
    visit("levels_data", data.levels_data);
}

/// Takes what is sound from a JSON object and leaves every other member at its default.
struct Reader {
    const Json& object;

    void operator()(const std::string& key, auto& member, auto... range) const {
        if (const auto found = object.find(key); found != object.end()) read(*found, member, range...);
    }

    static std::optional<Amount> wholeNumber(const Json& value, Amount least, Amount most) {
        if (!value.is_number()) return std::nullopt;
        const double number = value;
        // 2.5 is refused because its floor is 2, while 3.0 passes and becomes 3.
        if (number < least || number > most || number != std::floor(number)) return std::nullopt;
        return static_cast<Amount>(number);
    }

    static void read(const Json& value, bool& member) {
        if (value.is_boolean()) member = value;
    }
    static void read(const Json& value, std::string& member) {
        if (value.is_string()) member = value;
    }
    static void read(const Json& value, int& member, int least, int most) {
        member = static_cast<int>(wholeNumber(value, least, most).value_or(member));
    }
    static void read(const Json& value, Amount& member) {
        member = wholeNumber(value, 0, largestAmount).value_or(member);
    }
    static void read(const Json& value, std::optional<Amount>& member) {
        // Unlike the overloads above, a bad value empties the member instead of leaving it.
        member = wholeNumber(value, 0, largestAmount);
    }
    template <class T>
    static void read(const Json& value, std::map<std::string, T>& member) {
        if (!value.is_object()) return;
        // member[key] makes the entry before its value is read, so a tally entry with a bad value
        // remains, at 0.
        for (const auto& [key, entry] : value.items()) read(entry, member[key]);
    }
    static void read(const Json& value, auto& member) {
        if (value.is_object()) describe(Reader{value}, member);
    }
};

/// Writes members into a JSON object and leaves its other fields alone.
struct Writer {
    explicit Writer(Json& value) : object(value) {
        // A field just made by object[key] is null, and a loaded one may have another type; both
        // become an empty object so that keys can be set.
        if (!object.is_object()) object = Json::object();
    }

    Json& object;

    void operator()(const std::string& key, std::optional<Amount>& member) const {
        if (member) {
            object[key] = *member;
        } else {
            // Without this the old value from loadedJson would survive in the output.
            object.erase(key);
        }
    }
    template <class T>
    void operator()(const std::string& key, std::map<std::string, T>& member) const {
        const Writer entries(object[key]);
        for (auto& [name, entry] : member) entries(name, entry);
    }
    template <class T>
    void operator()(const std::string& key, T& member, auto...) const {
        // Plain structs are aggregates and go back through describe; numbers, flags and strings
        // are not and are assigned directly.
        if constexpr (std::is_aggregate_v<T>) {
            describe(Writer(object[key]), member);
        } else {
            object[key] = member;
        }
    }
};

Json parseDocument(const std::string& json) {
    // Writing a document out is recursive, so its depth must be bounded.
    const auto isShallow = [](int depth, Json::parse_event_t, Json&) { return depth <= deepestNesting; };
    // Malformed text gives a discarded value, not an exception; it is no object, so fromJson
    // returns nothing.
    return Json::parse(json, isShallow, /*allow_exceptions=*/false);
}

bool allPassed(const std::map<std::string, LevelResult>& results) {
    return std::ranges::all_of(results, [](const auto& entry) { return entry.second.passed; });
}

}  // namespace

std::optional<UserData> UserData::fromJson(std::string json) {
    const Json document = parseDocument(json);
    if (!document.is_object()) return std::nullopt;
    UserData data;
    describe(Reader{document}, data);
    data.loadedJson = std::move(json);
    return data;
}

std::string UserData::toJson() const {
    Json document = parseDocument(loadedJson);
    // describe takes mutable references because the Reader fills them, so a const object needs a
    // copy to be written.
    UserData copy = *this;
    describe(Writer(document), copy);
    // The Writer has just erased this key for an empty score. A string stands there instead, and
    // reads back as no score because it is not a number.
    if (!story.vcode_score) document["story"]["vcode_score"] = "";
    // Invalid UTF-8 in a string is replaced, where the default handler would throw.
    return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void UserData::complete(const std::vector<LevelSet>& levels) {
    for (const LevelSet& set : levels) {
        // try_emplace leaves an existing entry alone, so calling this again keeps earned scores.
        story.levelSets.try_emplace(set.Id);
        auto& results = levels_data[set.Id];
        for (const LevelRef& level : set.Levels) results.try_emplace(level->Id);
    }
}

bool UserData::allLevelsPassed() const {
    return std::ranges::all_of(levels_data, [](const auto& set) { return allPassed(set.second); });
}

bool UserData::allSetLevelsPassed(const std::string& setId) const {
    const auto set = levels_data.find(setId);
    // An unknown set counts as not passed, but a known set without levels does pass, since all_of
    // is true on nothing.
    return set != levels_data.end() && allPassed(set->second);
}

}  // namespace vex
