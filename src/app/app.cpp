/*
 * Builds the game and its services, registers the screens and the level screen, then asks for the
 * main menu; in debug mode the performance panel joins the stage.
 */
#include "app/app.h"

#include "app/performance_output.h"
#include "core/ui/screen_params.h"
#include "level/define_level.h"
#include "screens/define_screens.h"

namespace vex {

App::App(Backend& backend, Settings settings, std::uint64_t seed)
    : game(backend, std::move(settings), seed), services(game) {
    defineScreens(game, services);
    defineLevelScreen(game, services);
    game.sceneManager.changeScene(
        LoadingParams{.scene = MainMenuParams{}, .effect = Effect::fade, .delay = 1000ms});
    if (game.vars.debugMode) game.engine.stage.add<PerformanceOutput>();
}

}  // namespace vex
