#pragma once

#include <gmock/gmock.h>

#include "core/ui/screen_params.h"
#include "core/ui/widgets.h"
#include "engine/headless/inspect.h"
#include "screens/define_screens.h"
#include "support/test_game.h"

namespace vex {

/// The real menus and pop-ups, with an empty screen standing in for the gameplay scene.
struct Menus : BareGame {
    struct EmptyLevel : Screen {
        EmptyLevel(Engine& engine, const LevelParams&) : Screen(engine) {}
    };

    explicit Menus(HeadlessOptions options = {}, Settings settings = {})
        : BareGame(std::move(options), std::move(settings)) {
        defineScreens(game, services);
        scenes.define<EmptyLevel, LevelParams>();
        game.loadLevels();
    }
    ~Menus() { engine.clearStage(); }

    Services services{game};
    SceneManager& scenes = game.sceneManager;

    /// Longer than any opening, closing, fade or swipe.
    void settle() { run(800ms); }

    template <class Params>
    void enter(const Params& params) {
        scenes.changeScene(params);
        settle();
    }

    template <class Params>
    void open(const Params& params) {
        scenes.openPopUp(params);
        settle();
    }

    /// The pop-up if there is one, else the screen.
    Screen& front() { return scenes.currentPopUp() ? *scenes.currentPopUp() : *scenes.currentScreen(); }

    Widget* find(std::string_view id) {
        for (Widget* widget : visible<Widget>(front())) {
            if (widget->id == id) return widget;
        }
        return nullptr;
    }

    Vec2 placeOf(std::string_view id) {
        if (Widget* widget = find(id)) return widget->contentBounds().center();
        throw std::runtime_error("nothing on the screen is called " + std::string(id));
    }

    void press(std::string_view id) {
        tap(placeOf(id));
        settle();
    }

    void swipe(float distance, TouchPhase end = TouchPhase::ended, Vec2 from = contentCenter) {
        touch(TouchPhase::began, from);
        touch(TouchPhase::moved, from + Vec2{distance, 0});
        touch(end, from + Vec2{distance, 0});
        settle();
    }

    /// The texts in front that stand within the given part of the screen.
    std::vector<std::string> texts(Rect area = contentArea) {
        std::vector<std::string> shown;
        for (RetinaText* text : visible<RetinaText>(front())) {
            if (area.contains(text->contentBounds().center())) shown.push_back(text->getTextString());
        }
        return shown;
    }
};

}  // namespace vex
