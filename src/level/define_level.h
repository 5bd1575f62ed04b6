#pragma once

namespace vex {

class Game;
class Services;

/// Makes the gameplay scene known to the scene manager.
void defineLevelScreen(Game& game, Services& services);

}  // namespace vex
