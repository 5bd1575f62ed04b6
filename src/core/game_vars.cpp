/*
 * Lays a settings file over the defaults and holds the scoring rules and the state of a run.
 * `loadSettings` looks each JSON key up in one table of member pointers and takes the expected
 * type from the default that the field still holds, so a new setting needs its field and an entry
 * there. An unknown key, a wrong type or a number out of range ends in a DataError. `GameVars`
 * then takes the settings as its base and picks the language.
 */
#include "core/game_vars.h"

#include <fmt/core.h>

#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>

#include "assets/json.h"
#include "assets/string_table.h"

namespace vex {
namespace {

constexpr int survivalId = -555;

// Ties a JSON key to its field. `member` has one alternative for each field type in use, so a
// setting of another type needs a new one here.
struct Setting {
    std::string_view name;
    std::variant<std::string Settings::*, bool Settings::*, std::int64_t Settings::*> member;
};

#define SETTING(name)          \
    Setting {                  \
#name, &Settings::name \
    }
constexpr Setting allSettings[] = {
    SETTING(facebookUrl),
    SETTING(twitterUrl),
    SETTING(rateUrl),
    SETTING(siteUrl),
    SETTING(iconUrl),
    SETTING(certificateUrl),
    SETTING(BanrotaURL),
    SETTING(CBApiUrl),
    SETTING(twitterApiUrl),
    SETTING(twitterOAuthUrl),
    SETTING(twitterCallbackUrl),
    SETTING(fbLoginUrl),
    SETTING(fbGraphUrl),
    SETTING(InMobiPingUrl),
    SETTING(FlurryUrl),
    SETTING(admobUrl),
    SETTING(inmobiUrl),
    SETTING(inneractiveUrl),
    SETTING(devServerUrl),
    SETTING(appID),
    SETTING(fbAppId),
    SETTING(consumer_key),
    SETTING(consumer_secret),
    SETTING(InMobiAdvID),
    SETTING(CBAppId),
    SETTING(CBAppSignature),
    SETTING(FlurryAPIKey),
    SETTING(saveKeyText),
    SETTING(labelFont),
    SETTING(BanrotaEnabled),
    SETTING(BanrotaCacheRefreshTime),
    SETTING(onDevice),
    SETTING(enableOf),
    SETTING(devMode),
    SETTING(devAllLevels),
    SETTING(debugMode),
    SETTING(loadFromServer),
    SETTING(GOD_MODE),
};
#undef SETTING

}  // namespace

Settings loadSettings(const Path& file) {
    const auto read = [&](const Json& document) {
        if (!document.is_object()) throw DataError(file.string() + ": the settings must be a JSON object");
        Settings settings;
        for (const auto& entry : document.items()) {
            const auto complain = [&](std::string_view what) {
                return DataError(fmt::format("{}: \"{}\" {}", file.string(), entry.key(), what));
            };
            const auto setting = std::ranges::find(allSettings, entry.key(), &Setting::name);
            if (setting == std::end(allSettings)) throw complain("is no setting");
            std::visit(
                [&](auto member) {
                    const Json standard = settings.*member;
                    // A whole number beyond 64 bits reaches us as a number with a fraction.
                    const Json& value = entry.value();
                    // 1e30 has no fraction and gets this message; 1.5 goes on to "must be a whole
                    // number".
                    if (standard.is_number() && value.is_number_float() &&
                        std::trunc(value.get<double>()) == value.get<double>() &&
                        std::abs(value.get<double>()) >= 0x1p63) {
                        throw complain("is a whole number beyond what this setting holds");
                    }
                    // Every JSON number has the type name "number", so one read as floating point
                    // needs its own test; 3600.0 is refused too.
                    if (std::string_view(standard.type_name()) != value.type_name() ||
                        value.is_number_float()) {
                        throw complain(standard.is_number()
                                           ? "must be a whole number"
                                           : fmt::format("must be a {}", standard.type_name()));
                    }
                    using Held = std::remove_reference_t<decltype(settings.*member)>;
                    // A bool is an integral type in C++ too, so it is kept out of the range test.
                    if constexpr (std::is_integral_v<Held> && !std::is_same_v<Held, bool>) {
                        // The library would wrap a number beyond the setting round to another one.
                        const bool fits = entry.value().is_number_unsigned()
                                              ? std::in_range<Held>(entry.value().get<std::uint64_t>())
                                              : std::in_range<Held>(entry.value().get<std::int64_t>());
                        if (!fits) throw complain("is a whole number beyond what this setting holds");
                    }
                    entry.value().get_to(settings.*member);
                },
                setting->member);
        }
        return settings;
    };
    // The settings may come through a pipe, say from a tool that keeps the secrets off the disk, so they are
    // read only up to a size far beyond any settings file's.
    constexpr std::size_t largestSettings = 1024 * 1024;
    return readJsonFile(file, read, Source::anything, largestSettings);
}

GameVars::GameVars(Settings settings, std::string_view systemLanguage)
    : Settings(std::move(settings)), lang(systemLanguage.substr(0, 2)) {
    // The base and `lang` are set by now. "de-DE" was cut to "de" and stays; "ja" has no table and
    // gives "en", as does any language with `devMode`.
    if (devMode || std::ranges::count(languages, lang) == 0) lang = "en";
}

// Counts 1 to 3 give 0.3, 4 to 6 give 0.5, 7 to 9 give 0.7, and 10 or more give 1. The clamp also
// keeps a count of 0 or less inside the array.
double GameVars::comboMultiplier(int comboCount) {
    constexpr std::array factors{0.3, 0.3, 0.3, 0.5, 0.5, 0.5, 0.7, 0.7, 0.7, 1.0};
    return factors[std::clamp<int>(comboCount, 1, factors.size()) - 1];
}

// Takes 0 to 3 stars; `at` throws for any other number, negative ones too, as they turn into huge
// indices.
double GameVars::starBonus(int stars) {
    return std::array{0.0, 0.1, 0.5, 1.0}.at(stars);
}

// Grows by 0.05 a level and stays at 1 from the twentieth: 5 levels give 0.25.
double GameVars::juiceBonus(int levelsPassed) {
    return std::min(levelsPassed, 20) / 20.0;
}

void GameVars::resetLevelStats() {
    // A story run dereferences `levelToLoad`, so it must be set first. Fields not listed take
    // their defaults, which clears the counts of the last run; `currentGame` is left alone.
    currentLevel = gameMode == GameMode::survival
                       ? LevelStats{"Survival", survivalId, "survival.xml"}
                       : LevelStats{levelToLoad->Name, idNumber(levelToLoad->Id), levelToLoad->File};
    bestKillCombo = 0;
    lastKill = {};
}

}  // namespace vex
