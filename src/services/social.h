#pragma once

#include "core/game.h"

namespace vex {

/// Reports the player's progress to the game network, and posts for the player.
class Social : public Lifetime {
public:
    /// After every end of a level, once its results are in the player's record.
    void update();

    // The share buttons of the three result pop-ups.
    void fbPostLevelScore();
    void fbPostGameScore();
    void fbPostSurvivalScore();
    void twitterPostLevelScore();
    void twitterPostGameScore();
    void twitterPostSurvivalScore();

    // The store's free-juice buttons.
    void fbGetFreeJuiceReward();
    void twitterGetFreeJuiceReward();
};

}  // namespace vex
