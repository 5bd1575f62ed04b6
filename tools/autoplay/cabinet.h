#pragma once

#include <functional>
#include <string_view>

#include "app/app.h"
#include "engine/headless/headless_backend.h"

namespace vex {
class LevelScene;
class PowerupPanel;
}  // namespace vex

namespace vex::autoplay {

/// The real game on the headless back-end, with a fresh player record, and the means to work it as a player
/// does: by looking at the screen and touching it. Whatever does not come about throws a runtime_error.
class Cabinet {
public:
    Cabinet(Settings settings, std::uint64_t seed, HeadlessOptions options = standardOptions());

    /// The "@2x" art, on which several fingers count.
    static HeadlessOptions standardOptions() { return {.windowSize = {960, 640}, .recording = false}; }

    HeadlessBackend backend;
    App app;
    Game& game = app.game;
    Engine& engine = game.engine;

    void step(Millis frameTime = HeadlessBackend::standardFrame) { backend.step(engine, frameTime); }
    void waitUntil(std::string_view what, const std::function<bool()>& condition);

    void touch(TouchPhase phase, Vec2 point, TouchId finger = 1) {
        backend.touch(engine, finger, phase, point);
    }
    void tap(Vec2 point) { backend.tap(engine, point); }

    /// One finger moves at an even pace, rests, and lifts. Frames run meanwhile.
    void drag(Vec2 from, Vec2 to);

    /// The middle of every button, switch and tile on the screen, or of those with this id.
    std::vector<Vec2> widgetPositions(std::string_view id = {}) const;

    /// Waits until the widget shows and its pop-up has come to rest, and taps it.
    void press(std::string_view id);

    /// Null on any other screen.
    LevelScene* level() const;

    /// The level's pause panel if it shows, else null.
    PowerupPanel* panel() const;

    /// Whether a result pop-up is open.
    bool showsResult() const;

    /// Taps whatever closes the alert, the pop-up or the panel in front. False if none of them shows.
    bool dismiss();

    /// From any screen to the main menu with nothing over it.
    void goToMenu();

    /// Through the menus to a story level, counted from 1 across the sets, or to survival. They return as
    /// soon as the level is the current screen, before its first event.
    void enterLevel(int number);
    void enterSurvival();

    /// In the open chooser.
    void chooseLevel(int number);

private:
    bool tapAny(std::initializer_list<std::string_view> ids);
    bool isPopUpAtRest() const;
};

}  // namespace vex::autoplay
