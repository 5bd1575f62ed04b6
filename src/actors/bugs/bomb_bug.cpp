/*
 * Sets off the pawn's explosion in place of the usual remains when the bug has died plainly.
 */
#include "actors/bugs/bomb_bug.h"

#include "actors/bugs/explosion.h"

namespace vex {

void BombBug::leaveRemains() {
    if (!diedPlainly()) return Enemy::leaveRemains();
    Explosion::detonate(scene, properties.record("explosion"), position(),
                        properties.handle<Layer*>("splashLayer"));
}

}  // namespace vex
