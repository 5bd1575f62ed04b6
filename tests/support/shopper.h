#pragma once

#include <gtest/gtest.h>

#include "engine/headless/headless_backend.h"
#include "level/panel/powerup_panel.h"
#include "level/scene_level.h"

namespace vex {

/// Works the power-up panel of the level on the screen as a player does, with nothing but touches.
class Shopper {
public:
    Shopper(HeadlessBackend& backend, Game& game) : backend(backend), game(game) {}

    static constexpr Vec2 pauseButton{460, 20};
    static constexpr Vec2 resumeButton{455, 87};

    PowerupPanel& panel() const { return *level().panel(); }

    void openPanel() {
        if (!panel().isVisible) backend.tap(game.engine, pauseButton);
        ASSERT_TRUE(waitFor([this] { return panel().isOpen(); })) << "the panel does not open";
    }

    /// Presses the resume button unless the panel is closing by itself, and waits until the level runs.
    void closePanel() {
        if (panel().isOpen()) backend.tap(game.engine, resumeButton);
        ASSERT_TRUE(waitFor([this] { return !level().battlefield()->isPaused(); }))
            << "the level stays paused";
    }

    /// Swipes the list until the cell is well on the screen, and gives its place.
    Vec2 scrollTo(std::string_view kind) {
        const PowerupCell& cell = *panel().cell(kind);
        const float x = cell.screenPosition().x;
        if (x < 30 || x > contentSize.x - 30) {
            const Vec2 grip{contentCenter.x, cell.screenPosition().y};
            drag(grip, grip + Vec2{x < 30 ? 230.0f : -230.0f, 0});
            EXPECT_TRUE(waitFor([this] { return !panel().list().isMoving(); })) << "the list never settles";
        }
        return cell.screenPosition();
    }

    /// Pulls a power-up out of the open panel and holds it over a point.
    void pull(std::string_view kind, Vec2 to, TouchId finger = 1) {
        const Vec2 cell = scrollTo(kind);
        touch(TouchPhase::began, cell, finger);
        touch(TouchPhase::moved, cell + Vec2{0, 20}, finger);
        backend.step(game.engine);
        touch(TouchPhase::moved, to, finger);
    }

    /// Opens the panel if need be, drops a power-up, and waits until the next one can be pulled.
    void drop(std::string_view kind, Vec2 at) {
        openPanel();
        pull(kind, at);
        touch(TouchPhase::ended, at);
        backend.run(game.engine, 170ms);
    }

    /// The whole errand: pause, scroll, drag, drop and resume.
    void buy(std::string_view kind, Vec2 at) {
        drop(kind, at);
        closePanel();
    }

    /// One stroke in equal moves, a frame apart.
    void drag(Vec2 from, Vec2 to, int moves = 10) {
        touch(TouchPhase::began, from);
        for (int i = 1; i <= moves; ++i) {
            backend.step(game.engine);
            touch(TouchPhase::moved, from + (to - from) * (static_cast<float>(i) / moves));
        }
        touch(TouchPhase::ended, to);
    }

    void touch(TouchPhase phase, Vec2 point, TouchId finger = 1) {
        backend.touch(game.engine, finger, phase, point);
    }

private:
    LevelScene& level() const { return dynamic_cast<LevelScene&>(*game.sceneManager.currentScreen()); }

    bool waitFor(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 300 && !condition(); ++frame) backend.step(game.engine);
        return condition();
    }

    HeadlessBackend& backend;
    Game& game;
};

}  // namespace vex
