#pragma once

#include "core/game.h"
#include "services/services.h"

namespace vex {

/// The whole game, started: the one place that knows every part. The back-end then drives `game.engine`.
class App {
public:
    App(Backend& backend, Settings settings, std::uint64_t seed);

    /// The screens go first, as they refer to both members.
    ~App() { game.engine.clearStage(); }

    Game game;
    Services services;
};

}  // namespace vex
