#pragma once

#include <array>
#include <string>

#include "core/level_catalogue.h"
#include "core/user_data.h"
#include "engine/base/files.h"
#include "engine/base/time.h"

namespace vex {

/// What a settings file may change, each by its own name (see docs/settings.md).
struct Settings {
    // Pages that open in the player's browser.
    std::string facebookUrl = "https://vexbane.example/Vexbane";
    std::string twitterUrl = "https://vexbane.example/#!/vexbane";
    std::string rateUrl = "https://vexbane.example/store/apps/details?id=example.vexbane.gnashfall";
    std::string siteUrl = "https://vexbane.example/";
    std::string iconUrl = "https://vexbane.example/icon72.png";
    std::string certificateUrl = "https://vexbane.example/claim-your-certificate/?tx_vyxscores_pi1[code]=%s";

    // Addresses that the game itself requests. While they are empty it sends nothing anywhere.
    std::string BanrotaURL;
    std::string CBApiUrl;
    std::string twitterApiUrl;
    std::string twitterOAuthUrl;
    std::string twitterCallbackUrl;
    std::string fbLoginUrl;
    std::string fbGraphUrl;
    std::string InMobiPingUrl;
    std::string FlurryUrl;
    std::string admobUrl;
    std::string inmobiUrl;
    std::string inneractiveUrl;
    std::string devServerUrl;

    // Ids and keys, for an operator to fill in.
    std::string appID = "example.vexbane.gnashfall";
    std::string fbAppId;
    std::string consumer_key;
    std::string consumer_secret;
    std::string InMobiAdvID;
    std::string CBAppId;
    std::string CBAppSignature;
    std::string FlurryAPIKey;

    /// Goes into the save file's key: with another text, the old progress no longer opens.
    std::string saveKeyText = "Keep your crumbs close and your plate closer: the bugs are here!";

    std::string labelFont = "MarkerFelt-Thin";
    bool BanrotaEnabled = true;
    std::int64_t BanrotaCacheRefreshTime = 3600;
    bool onDevice = true;
    bool enableOf = true;

    // Developer switches.
    bool devMode = false;
    bool devAllLevels = false;
    bool debugMode = false;
    bool loadFromServer = false;
    bool GOD_MODE = false;
};

/// The defaults with a JSON file's values over them. Throws a DataError that names the file and the key.
Settings loadSettings(const Path& file);

/// The texts of the analytics events.
namespace FlurryEvents {
inline constexpr std::string_view startSurvival = "Start Survival";
inline constexpr std::string_view startLevel = "Start Level %s";
inline constexpr std::string_view winLevel = "Win Level %s";
inline constexpr std::string_view looseLevel = "Loose Level %s";
inline constexpr std::string_view usePowerUp = "Use %s";
inline constexpr std::string_view openStore = "Open store";
inline constexpr std::string_view openInGameStore = "Open in-game store";
inline constexpr std::string_view freeJuiceRewardClick = "Free Juice Reward Click: %s";
inline constexpr std::string_view freeJuiceRewardReceived = "Free Juice Reward Received: %s";
inline constexpr std::string_view openRateUs = "Open Rate Us";
inline constexpr std::string_view clickRateUs = "Click Rate Us";
inline constexpr std::string_view inGameFacebookPost = "In-game facebook post";
inline constexpr std::string_view inGameTwitterPost = "In-game twitter post";
inline constexpr std::string_view mainMenuTwitterClick = "Main menu twitter click";
inline constexpr std::string_view mainMenuFacebookClick = "Main menu facebook click";
inline constexpr std::string_view inGameHelpClick = "In-game help click";
inline constexpr std::string_view mainMemuHelpClick = "Main menu help click";
}  // namespace FlurryEvents

enum class GameMode { story, survival };

/// The record of one level or survival run.
struct LevelStats {
    std::string name;
    int id = 0;
    std::string file;

    Amount score = 0;
    Amount juice = 0;
    Amount averageScore = 0;  ///< the sum of the scores of all bugs made; the measure for the stars
    int foodHitCounter = 0;
    int enemiesKilled = 0;
    int enemiesKilledElectric = 0;
    int enemiesKilledFrozen = 0;
    int enemiesKilledSpray = 0;
    int enemiesDead = 0;  ///< removals that count toward the progress bar
    double enemiesToKill = 1;
    Tally casualties;
    Tally powerups;

    // Set when the level ends.
    int playTime = 0;  ///< whole seconds
    int stars = 0;
    bool perfectLevel = false;
    bool reachedBestScore = false;
    Amount scoreStarBonus = 0;
    Amount scoreTimeBonus = 0;
    Amount juiceBonus = 0;
    Amount scoreTotal = 0;
};

/// The record of the levels played in a row.
struct GameStats {
    Amount score = 0;
    Amount juice = 0;
    int levelsPassed = 0;
    int enemiesKilled = 0;
    Tally casualties;
    Tally powerups;
    int playTime = 0;
    int perfectWaves = 0;
    bool perfectGame = false;
};

/// The settings, the scoring rules, and the state that screens hand to each other. None of it is saved.
struct GameVars : Settings {
    GameVars(Settings settings, std::string_view systemLanguage);

    static constexpr Millis comboInterval = 500ms;
    static double comboMultiplier(int comboCount);
    static double starBonus(int stars);
    static double juiceBonus(int levelsPassed);

    /// The wait in seconds after the first, the second and every later cancel of the rate-us prompt.
    static constexpr std::array<std::int64_t, 3> reviewCancelationDelays{10 * 86400, 30 * 86400, 365 * 86400};

    std::string lang;

    std::vector<LevelSet> levels;
    LevelRef levelToLoad;
    GameMode gameMode = GameMode::story;
    LevelStats currentLevel;
    GameStats currentGame;

    struct Combo {
        Millis time{};
        int count = 0;
    } lastKill;
    int bestKillCombo = 0;

    std::int64_t BanrotaCacheLastAccessTime = 0;
    std::string access_token;
    std::string access_token_secret;

    /// Starts the record of `levelToLoad`, or of a survival run, and forgets the combos.
    void resetLevelStats();
    void resetGameStats() { currentGame = {}; }
};

}  // namespace vex
