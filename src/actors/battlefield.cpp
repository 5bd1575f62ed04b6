/*
 * Registers the bug and power-up classes at construction, so that records can name them in
 * `script`.
 */
#include "actors/battlefield.h"

#include "actors/bugs/define_bugs.h"
#include "actors/powerups/powerup_kinds.h"

namespace vex {

Battlefield::Battlefield(Game& game, Group& parent) : Scene(game, parent) {
    defineBugs(*this);
    definePowerups(*this);
}

}  // namespace vex
