#include "screens/loading_screen.h"

#include "core/ui/widgets.h"
#include "screens/style.h"

namespace vex {

LoadingScreen::LoadingScreen(Game& game, LoadingParams loadingParams)
    : Screen(game.engine), game(game), params(std::move(loadingParams)) {
    addAt<Image>(contentCenter, uiImage("loadingmama.jpg"), contentSize);
    addAt<RetinaText>(contentCenter + Vec2{0, 45}, RetinaTextParams{.text = game.translate("...loading..."),
                                                                    .font = displayFont,
                                                                    .size = 22,
                                                                    .textColor = {214, 255, 0},
                                                                    .emboss = 1});
    engine.timers.after(*this, params.delay, [this] {
        isDelayOver = true;
        leaveWhenReady();
    });
}

void LoadingScreen::onLoaded() {
    hasArrived = true;
    leaveWhenReady();
}

void LoadingScreen::leaveWhenReady() {
    // One long frame can swallow the whole delay while the change into this screen still runs, and the scene
    // manager takes one change at a time.
    if (!isDelayOver || !hasArrived) return;
    std::visit([this](const auto& next) { game.sceneManager.changeScene(next, params.effect); },
               params.scene);
}

}  // namespace vex
