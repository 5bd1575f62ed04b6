#pragma once

#include <functional>

namespace vex {

class Battlefield;
class Game;
class Services;

/// Defines classes beyond the game's own on each battlefield that the level builds, before the pawns are
/// written: a kind of bug that a test brings, as in `field.defineBug<Tick>("Tick", ...)`.
using MoreClasses = std::function<void(Battlefield&)>;

/// Makes the gameplay scene known to the scene manager. `moreClasses` is kept by reference.
void defineLevelScreen(Game& game, Services& services, const MoreClasses& moreClasses = {});

}  // namespace vex
