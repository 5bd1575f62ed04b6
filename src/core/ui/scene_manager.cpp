/*
 * Keeps one current screen and one pop-up on the stage, and runs the steps by which they come and
 * go. A change builds the new screen beside the old one, plays its effect and ends in
 * finishChange(); a pop-up goes through open() and closePopUp(). Both raise the dimming layer with
 * dim() and drop it with undim(), whose callback reports the end. isChanging and the pop-up's
 * handle together refuse a second request in the meantime.
 */
#include "core/ui/scene_manager.h"

#include <fmt/core.h>

#include "engine/base/log.h"
#include "engine/engine.h"

namespace vex {
namespace {

constexpr Millis effectTime = 200ms;
constexpr Millis dimmingTime = 50ms;
constexpr Millis reclaimDelay = 200ms;

// Too faint to see, but it still takes touches.
constexpr float unseen = 0.01f;

// Reaches over the margins of any window.
constexpr Vec2 wholeDisplay = contentSize * 100;

}  // namespace

// The order in which the layers are added is their order on the stage: the dimming lies over the
// screens but under the pop-ups, and the curtain covers them all. The member declarations have to
// keep the same order, since it decides the order of initialization.
SceneManager::SceneManager(Engine& engine)
    : engine(engine),
      screens(engine.stage.add<Group>()),
      dimming(engine.stage.addAt<Rectangle>(contentCenter, wholeDisplay, black)),
      popUps(engine.stage.add<Group>()),
      curtain(engine.stage.addAt<Rectangle>(contentCenter, contentSize, black)) {
    dimming.isVisible = false;
    dimming.alpha = unseen;
    dimming.onTouch = [](const TouchEvent&) { return true; };
    curtain.alpha = 0;
}

// The factory casts `params` to the struct registered under `name`, so the two must belong
// together.
Screen* SceneManager::build(std::string_view name, const void* params, Group& parent) {
    const auto factory = factories.find(name);
    if (factory != factories.end()) return &factory->second(parent, params);
    logError(fmt::format("there is no screen {}", name));
    return nullptr;
}

bool SceneManager::change(std::string_view name, const void* params, Effect effect) {
    if (isChanging || popUp.view) return false;
    Screen* view = build(name, params, screens);
    if (!view) return false;
    // Set only after the build succeeded, so an unknown name leaves the manager ready for another
    // change.
    isChanging = true;
    destination = name;
    dim(unseen);

    const Shown next{name, *view};
    const auto finish = [this, next] { finishChange(next); };
    if (effect == Effect::none) {
        view->isVisible = !screen.view;  // the very first screen has nothing to wait behind
        engine.timers.after(*this, dimmingTime, finish);
    } else if (effect == Effect::fade) {
        view->isVisible = false;
        // Black after 200 ms, when the screens are swapped unseen; clear after 400 ms, when the
        // change is finished.
        curtain.tweenTo({.time = effectTime, .alpha = 1, .onComplete = [this, view, finish] {
                             view->isVisible = true;
                             if (screen.view) screen.view->isVisible = false;
                             curtain.tweenTo({.time = effectTime, .alpha = 0, .onComplete = finish});
                         }});
    } else {
        // The old screen leaves by the side opposite to the one the new screen enters from, so
        // both travel the same way.
        const float from = effect == Effect::moveFromBottom ? contentSize.y : -contentSize.y;
        if (screen.view) screen.view->tweenTo({.time = effectTime, .y = -from});
        view->tweenFrom({.time = effectTime, .y = from, .onComplete = finish});
    }
    return true;
}

void SceneManager::finishChange(const Shown& next) {
    if (screen.view) screen.view->removeSelf();
    screen = next;
    screen.view->isVisible = true;
    engine.timers.after(*this, reclaimDelay, [this] { engine.textures.releaseUnused(); });
    undim([this] {
        // Cleared first, so that onLoaded() may itself open a pop-up or start another change.
        isChanging = false;
        screen.view->onLoaded();
    });
}

bool SceneManager::open(std::string_view name, const void* params, float shaderAlpha,
                        Callback closeListener) {
    if (popUp.view || isChanging) {
        logError(fmt::format("{} cannot open now: one pop-up or change of screen at a time", name));
        return false;
    }
    Screen* view = build(name, params, popUps);
    if (!view) return false;
    popUp = {name, *view};
    onPopUpClosed = std::move(closeListener);
    dim(shaderAlpha);
    return true;
}

void SceneManager::closePopUp(Callback continuation) {
    if (!popUp.view) return;
    popUp.view->removeSelf();
    // The listener is taken out now, because a new pop-up may be opened, with its own listener,
    // before this fade ends.
    undim([continuation = std::move(continuation), listener = std::exchange(onPopUpClosed, {})] {
        if (continuation) continuation();
        if (listener) listener();
    });
}

void SceneManager::callFunction(void (Screen::*function)()) {
    if (popUp.view) (*popUp.view.*function)();
    if (screen.view) (*screen.view.*function)();
}

void SceneManager::dim(float alpha) {
    dimming.isVisible = true;
    dimmingTween.cancel();
    dimmingTween = dimming.tweenTo({.time = dimmingTime, .alpha = alpha});
    // A second finger that still holds a button of the screen must not work it from under the dimming.
    engine.touches.cancelAll(engine.now());
}

void SceneManager::undim(Callback then) {
    dimmingTween.cancel();
    dimmingTween = dimming.tweenTo({.time = dimmingTime, .alpha = unseen});
    // If a pop-up opens 20 ms into the fade, dim() cancels that tween; at 50 ms the copy kept here
    // is inactive and the layer stays up for the new pop-up. The callback runs in either case.
    engine.timers.after(*this, dimmingTime, [this, fading = dimmingTween, then = std::move(then)] {
        // Timers run before tweens, so the fade is still active unless something has dimmed the screen again.
        if (fading.isActive()) dimming.isVisible = false;
        then();
    });
}

}  // namespace vex
