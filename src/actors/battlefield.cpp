#include "actors/battlefield.h"

#include "actors/bugs/define_bugs.h"

namespace vex {

Battlefield::Battlefield(Game& game, Group& parent) : Scene(game, parent) {
    defineBugs(*this);
}

}  // namespace vex
