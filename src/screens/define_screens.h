#pragma once

namespace vex {

class Game;
class Services;

/// Makes every screen and pop-up but the gameplay scene known to the scene manager.
void defineScreens(Game& game, Services& services);

}  // namespace vex
