#pragma once

#include <string>

#include "core/game_vars.h"

// The arithmetic of a level: what a kill earns, and what the level's end adds to the player's records.

namespace vex {

/// The ways of dying that the statistics tell apart.
enum class KillKind { other, electric, frozen, spray };

struct Kill {
    std::string className;
    Amount score = 0;
    Amount juice = 0;
    KillKind kind = KillKind::other;
};

/// Books a kill made at `now`, and gives its combo bonus.
Amount scoreKill(GameVars& vars, UserData& player, const Kill& kill, Millis now);

struct LevelEnd {
    bool levelPassed = false;
    Seconds playTime{};
    bool foodIsWhole = false;
    std::int64_t wallClock = 0;
};

/// Works out the stars and bonuses of `currentLevel`, and adds it to `currentGame` and the player's record.
void updateStats(GameVars& vars, UserData& player, const LevelEnd& end);

}  // namespace vex
