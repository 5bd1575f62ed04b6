#include "level/define_level.h"

#include "level/scene_level.h"
#include "services/services.h"

namespace vex {

void defineLevelScreen(Game& game, Services& services) {
    game.sceneManager.define<LevelScene, LevelParams>(game, services);
}

}  // namespace vex
