#pragma once

#include "core/game.h"

namespace vex {

/// Reports the launch and each event that the game logs, if `FlurryUrl` is set. Nothing is queued or retried.
class Analytics : public Lifetime {
public:
    explicit Analytics(Game& game) : game(game) {}

    void start();

private:
    void report(Fields fields);

    Game& game;
};

}  // namespace vex
