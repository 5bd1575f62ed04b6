#pragma once

#include "core/game.h"

namespace vex {

/// The levels of one set as tilted buttons with their stars. A level is open if it is the first, if it has
/// been passed or if the one before it has.
class LevelGrid : public Group {
public:
    LevelGrid(Game& game, const LevelSet& set, const std::function<void(const LevelRef&)>& onChosen);
};

}  // namespace vex
