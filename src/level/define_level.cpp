/*
 * Registers the level scene with the scene manager, together with the services and extra classes
 * it is built with.
 */
#include "level/define_level.h"

#include "level/scene_level.h"
#include "services/services.h"

namespace vex {

void defineLevelScreen(Game& game, Services& services, const MoreClasses& moreClasses) {
    if (!moreClasses) {
        // The default argument dies with the call, so the reference that is kept must name
        // something lasting.
        static const MoreClasses none;
        game.sceneManager.define<LevelScene, LevelParams>(game, services, none);
        return;
    }
    game.sceneManager.define<LevelScene, LevelParams>(game, services, moreClasses);
}

}  // namespace vex
