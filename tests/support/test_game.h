#pragma once

#include <functional>

#include "app/app.h"
#include "engine/headless/headless_backend.h"

namespace vex {

/// The shared state of a game on the headless back-end, with no screens: a bench for single parts.
struct BareGame {
    explicit BareGame(HeadlessOptions options = {}, Settings settings = {}, std::uint64_t seed = 1)
        : backend(std::move(options)), game(backend, std::move(settings), seed) {}

    HeadlessBackend backend;
    Game game;
    Engine& engine = game.engine;

    void step(Millis frameTime = Millis{1000.0 / 60}) { backend.step(engine, frameTime); }
    void run(Millis duration) { backend.run(engine, duration); }
    void touch(TouchPhase phase, Vec2 point, TouchId id = 1) { backend.touch(engine, id, phase, point); }
    void tap(Vec2 point) {
        touch(TouchPhase::began, point);
        touch(TouchPhase::ended, point);
    }
};

}  // namespace vex
