#pragma once

#include "core/game.h"
#include "screens/menu_params.h"

namespace vex {

/// The credits, rolling up behind a walking bug while the menu's music plays on.
class CreditsScreen : public Screen {
public:
    CreditsScreen(Game& game, const CreditsParams& params);
};

}  // namespace vex
