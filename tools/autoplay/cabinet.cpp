/*
 * Works the game by touch: it finds widgets on the stage, taps their middles and steps frames
 * until the expected state shows. Navigation rests on waitUntil, which polls a condition once per
 * frame, and in press and goToMenu that condition does the tapping itself. Entering a level chains
 * these: back to the main menu, a press for each menu, then a wait for level(). Screen, pop-up and
 * alert are asked for afresh on each query, so nothing goes stale between frames.
 */
#include "autoplay/cabinet.h"

#include <fmt/core.h>

#include "core/ui/popup.h"
#include "core/ui/widgets.h"
#include "engine/headless/inspect.h"
#include "level/panel/powerup_panel.h"
#include "level/scene_level.h"

namespace vex::autoplay {
namespace {

constexpr Seconds patience{30};
constexpr int dragFrames = 12;

}  // namespace

Cabinet::Cabinet(Settings settings, std::uint64_t seed, HeadlessOptions options)
    : backend(std::move(options)), app(backend, std::move(settings), seed) {}

void Cabinet::waitUntil(std::string_view what, const std::function<bool()>& condition) {
    // The condition is tested before the first step, so one that already holds costs no frame. It
    // may have side effects, such as a tap, and runs once more at the deadline before the throw.
    for (const Millis end = engine.now() + patience; !condition(); step()) {
        if (engine.now() < end) continue;
        throw std::runtime_error(fmt::format("waited in vain for {} on {} / {}", what,
                                             game.sceneManager.screenName(), game.sceneManager.popUpName()));
    }
}

void Cabinet::drag(Vec2 from, Vec2 to) {
    touch(TouchPhase::began, from);
    for (int frame = 1; frame <= 2 * dragFrames; ++frame) {
        step();
        // Frame 6 of 24 is halfway, and from frame 12 on the finger rests on the goal. Multiplying
        // the vector first matters: min(frame, 12) / 12 on its own would be integer division and
        // give 0 until frame 12.
        touch(TouchPhase::moved, from + (to - from) * std::min(frame, dragFrames) / dragFrames);
    }
    touch(TouchPhase::ended, to);
}

std::vector<Vec2> Cabinet::widgetPositions(std::string_view id) const {
    Screen* popUp = game.sceneManager.currentPopUp();
    std::vector<Vec2> positions;
    // An open pop-up narrows the search to itself, so widgets of the screen beneath it are not
    // found.
    for (const Widget* widget : visible<Widget>(popUp ? *popUp : engine.stage)) {
        const Vec2 middle = widget->contentBounds().center();
        if ((id.empty() || widget->id == id) && contentArea.contains(middle)) positions.push_back(middle);
    }
    return positions;
}

bool Cabinet::isPopUpAtRest() const {
    const auto* popUp = dynamic_cast<const Popup*>(game.sceneManager.currentPopUp());
    return popUp && !popUp->isOpening() && !popUp->isClosing();
}

bool Cabinet::tapAny(std::initializer_list<std::string_view> ids) {
    // Without this, taps would go to widgets still moving with a transition. The ids are in order
    // of preference, and one tap at most is made.
    if (!isPopUpAtRest() && !game.sceneManager.isScreenInteractive()) return false;
    for (const std::string_view id : ids) {
        const std::vector<Vec2> positions = widgetPositions(id);
        if (positions.empty()) continue;
        tap(positions.front());
        return true;
    }
    return false;
}

void Cabinet::press(std::string_view id) {
    waitUntil(id, [&] { return tapAny({id}); });
}

LevelScene* Cabinet::level() const {
    auto* scene = dynamic_cast<LevelScene*>(game.sceneManager.currentScreen());
    // A scene without a battlefield does not count yet, so callers may use battlefield() on a
    // non-null result unchecked.
    return scene && scene->battlefield() ? scene : nullptr;
}

PowerupPanel* Cabinet::panel() const {
    PowerupPanel* found = level() ? level()->panel() : nullptr;
    return found && found->isVisible ? found : nullptr;
}

bool Cabinet::showsResult() const {
    const std::string_view name = game.sceneManager.popUpName();
    return name == LevelCompleteParams::name || name == GameOverParams::name ||
           name == SurvivalGameOverParams::name;
}

bool Cabinet::dismiss() {
    if (engine.alerts.current()) {
        tap(engine.alerts.buttonPosition(0));
    } else if (game.sceneManager.currentPopUp()) {
        // The result is ignored: a pop-up that is still opening takes no tap, yet dismiss returns
        // true and the caller tries again on a later frame.
        tapAny({"btn_close", "btn_back", "btnMenu"});
    } else if (panel()) {
        if (panel()->isOpen()) tapAny({"btnResume"});
    } else {
        return false;
    }
    return true;
}

void Cabinet::goToMenu() {
    const SceneManager& screens = game.sceneManager;
    waitUntil("the main menu", [&] {
        if (engine.alerts.current() || screens.currentPopUp()) {
            dismiss();
        } else if (screens.screenName() == MainMenuParams::name) {
            return screens.isScreenInteractive();
        } else {
            // In a level the pause button gets tapped first, and once btnMainMenu shows it takes
            // precedence over pausing again.
            tapAny({"btnMainMenu", "btnPause", "btn_back"});
        }
        return false;
    });
}

void Cabinet::enterLevel(int number) {
    goToMenu();
    press("btnStory");
    chooseLevel(number);
}

void Cabinet::chooseLevel(int number) {
    LevelRef wanted = game.vars.levels.at(0).Levels.at(0);
    // For number 3 this follows next twice from the first level; running off the end leaves wanted
    // null.
    for (int i = 1; i < number && wanted; ++i) wanted = wanted->next;
    if (!wanted) throw std::runtime_error(fmt::format("there is no level {}", number));

    press("set" + wanted->setId);
    press("level" + wanted->setId + "-" + wanted->Id);
    waitUntil("the level", [this] { return level() != nullptr; });
}

void Cabinet::enterSurvival() {
    goToMenu();
    press("btnSurvival");
    waitUntil("the level", [this] { return level() != nullptr; });
}

}  // namespace vex::autoplay
