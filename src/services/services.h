#pragma once

#include "core/game.h"
#include "services/chartboost.h"
#include "services/game_network.h"
#include "services/social.h"

namespace vex {

/// The game's links to the outside. Constructing them is their part of start-up.
class Services : public Lifetime {
public:
    explicit Services(Game& game);

    ChartBoost chartBoost;
    GameNetwork gameNetwork;
    Social social;
};

}  // namespace vex
