#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/level_catalogue.h"

namespace vex {

/// Scores, juice and counts: wide enough for a lifetime of play.
using Amount = std::int64_t;

/// Class name to number of kills or uses.
using Tally = std::map<std::string, Amount>;

struct LevelResult {
    Amount highscore = 0;
    int stars = 0;
    bool passed = false;
    std::optional<std::int64_t> lastPlayedTime;
};

struct FreeJuiceReward {
    bool active = true;
    Amount reward = 500;
};

/// Everything that the player keeps between runs. The members bear the names of the save file's fields.
struct UserData {
    struct SetTotals {
        Amount score = 0;
        Amount stars = 0;
    };
    struct Story {
        Amount score = 0;
        std::string vcode;                  ///< the certificate's validation code
        std::optional<Amount> vcode_score;  ///< the story score that it was made for
        std::map<std::string, SetTotals> levelSets;
    };
    struct Survival {
        Amount score = 0;
    };
    struct Rewards {
        FreeJuiceReward facebook;
        FreeJuiceReward twitter;
    };
    struct Stats {
        Amount enemiesKilled = 0;
        Amount enemiesKilledElectric = 0;
        Amount enemiesKilledFrozen = 0;
        Amount enemiesKilledSpray = 0;
        Tally casualties;
        Tally powerups;
    };
    struct Settings {
        bool soundOn = true;
        bool musicOn = true;
        int musicTheme = 1;  ///< counted from 1
    };

    Story story;
    Survival survival;
    Amount juice = 0;
    Amount juiceSpent = 0;
    Rewards freeJuiceRewards;
    Stats stats;
    Settings settings;
    std::int64_t nextReviewTime = 0;
    Amount reviewCancelCounter = 0;
    bool arrowWasCreated = false;
    std::map<std::string, std::map<std::string, LevelResult>> levels_data;  ///< by set id, then level id

    /// The text that this was read from. It is written back under the fields above, so that whatever
    /// another version of the game keeps in the file survives.
    std::string loadedJson = "{}";

    /// Nothing unless the text is a JSON object. A field of the wrong type or out of range gets its default.
    static std::optional<UserData> fromJson(std::string json);
    std::string toJson() const;

    /// Gives every set and level of the catalogue its entry.
    void complete(const std::vector<LevelSet>& levels);

    bool allLevelsPassed() const;
    bool allSetLevelsPassed(const std::string& setId) const;
};

}  // namespace vex
