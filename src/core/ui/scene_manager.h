#pragma once

#include <functional>
#include <map>
#include <string_view>

#include "engine/display/shapes.h"

namespace vex {

/// A full screen or a pop-up. It is built afresh at every entry and removed when it is left.
class Screen : public Group {
public:
    using Group::Group;

    /// Full screens only: the change into the screen has finished, and it takes touches from now on.
    virtual void onLoaded() {}

    // A free-juice reward has just been credited.
    virtual void fbGetFreeJuiceRewardCallback() {}
    virtual void twitterGetFreeJuiceRewardCallback() {}
};

enum class Effect { none, fade, moveFromBottom, moveFromTop };

/// What all pop-ups are opened with.
struct PopupPlace {
    Vec2 center{240, 160};
    float shaderAlpha = 0.5f;  ///< of the dimming layer behind it
};

/// Shows one screen and at most one pop-up over it. Each kind is known by its parameter struct, whose `name`
/// is the screen's name; a pop-up's struct also has a `PopupPlace place`. While a change runs or a pop-up is
/// open, a dimming layer keeps all touches from the screen.
class SceneManager : public Lifetime {
public:
    using Callback = std::function<void()>;

    explicit SceneManager(Engine& engine);

    /// From now on `Params` builds a `T(dependencies..., params)`. The dependencies are kept by reference.
    template <class T, class Params, class... Dependencies>
    void define(Dependencies&... dependencies) {
        factories[Params::name] = [&dependencies...](Group& parent, const void* params) -> Screen& {
            return parent.add<T>(dependencies..., *static_cast<const Params*>(params));
        };
    }

    /// Builds the new screen at once, plays the effect and removes the old one. Gives false and does nothing
    /// while another change runs or a pop-up is open.
    template <class Params>
    bool changeScene(const Params& params, Effect effect = Effect::none) {
        return change(Params::name, &params, effect);
    }

    /// Gives false and does nothing while a change runs or a pop-up is open.
    template <class Params>
    bool openPopUp(const Params& params, Callback closeListener = {}) {
        return open(Params::name, &params, params.place.shaderAlpha, std::move(closeListener));
    }

    /// Removes the pop-up; once the dimming has faded, runs the continuation and then the close listener.
    void closePopUp(Callback continuation = {});

    /// Calls a function on the open pop-up, then on the current screen.
    void callFunction(void (Screen::*function)());

    Screen* currentScreen() const { return screen.view.get(); }
    Screen* currentPopUp() const { return popUp.view.get(); }
    std::string_view screenName() const { return screen.name; }

    /// The screen that the running change leads to; else the current one.
    std::string_view destinationName() const { return destination; }
    std::string_view popUpName() const { return popUp.view ? popUp.name : "main"; }

    /// Whether touches reach the current screen.
    bool isScreenInteractive() const { return !dimming.isVisible; }

private:
    struct Shown {
        std::string_view name;
        Handle<Screen> view;
    };

    bool change(std::string_view name, const void* params, Effect effect);
    bool open(std::string_view name, const void* params, float shaderAlpha, Callback closeListener);
    Screen* build(std::string_view name, const void* params, Group& parent);
    void finishChange(const Shown& next);
    void dim(float alpha);
    void undim(Callback then);

    Engine& engine;
    std::map<std::string_view, std::function<Screen&(Group&, const void*)>> factories;
    Group& screens;
    Rectangle& dimming;
    Group& popUps;
    Rectangle& curtain;
    Subscription dimmingTween;
    Shown screen;
    Shown popUp;
    std::string_view destination;
    Callback onPopUpClosed;
    bool isChanging = false;
};

}  // namespace vex
