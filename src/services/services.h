#pragma once

#include "core/game.h"

namespace vex {

/// The game's links to the outside. Constructing them is their part of start-up.
class Services : public Lifetime {
public:
    explicit Services(Game& game);
};

}  // namespace vex
