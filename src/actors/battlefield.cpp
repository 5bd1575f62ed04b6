#include "actors/battlefield.h"

namespace vex {

Battlefield::Battlefield(Game& game, Group& parent) : Scene(game, parent) {}

}  // namespace vex
