#pragma once

#include "screens/result_popup.h"

namespace vex {

/// After a win: the level's stars, then its score and its juice, each counted up with its bonus.
class LevelCompletePopup : public ResultPopup {
public:
    LevelCompletePopup(Game& game, Services& services, const LevelCompleteParams& params);
};

/// After a lost story level: the sums of all levels that were played in a row.
class GameOverPopup : public ResultPopup {
public:
    GameOverPopup(Game& game, Services& services, const GameOverParams& params);
};

/// After a survival run: how long it lasted, and its score counted up with the time bonus.
class SurvivalGameOverPopup : public ResultPopup {
public:
    SurvivalGameOverPopup(Game& game, Services& services, const SurvivalGameOverParams& params);
};

}  // namespace vex
