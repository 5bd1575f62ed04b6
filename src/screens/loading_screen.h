#pragma once

#include "core/game.h"
#include "core/ui/screen_params.h"

namespace vex {

/// Shows a picture for a moment and then changes to the screen that it was given.
class LoadingScreen : public Screen {
public:
    LoadingScreen(Game& game, LoadingParams params);

    void onLoaded() override;

private:
    void leaveWhenReady();

    Game& game;
    LoadingParams params;
    bool isDelayOver = false;
    bool hasArrived = false;
};

}  // namespace vex
