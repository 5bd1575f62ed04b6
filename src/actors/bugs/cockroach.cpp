/*
 * Sends the bug to a new random point at each tick of an interval, until the turns run out and the
 * food becomes its target.
 */
#include "actors/bugs/cockroach.h"

#include "actors/bugs/roaming.h"
#include "core/game.h"

namespace vex {
namespace {

constexpr Seconds legTime = 0.7s;

}  // namespace

Cockroach::Cockroach(Battlefield& field, const Record& pawn)
    : Enemy(field, pawn), turns(game.engine.random.between(7, 10)) {
    setTarget(randomFieldPoint(game.engine.random));
    startTurning();
}

void Cockroach::startTurning() {
    turnTimer.cancel();
    turnTimer = setInterval(legTime / speedCoef(), [this] { turn(); });
}

void Cockroach::turn() {
    // With 7 turns, six calls pick random points and the seventh stops the timer and heads for the
    // food.
    if (turns > 1) {
        --turns;
        setTarget(randomFieldPoint(game.engine.random));
    } else {
        turnTimer.cancel();
        setTarget(foodPoint);
    }
}

void Cockroach::cancelTurns() {
    turns = 0;
    turnTimer.cancel();
}

void Cockroach::slowdown(bool on) {
    Enemy::slowdown(on);
    // The interval is fixed when it starts, so a new pace needs a new one: 0.7 seconds become 1.4
    // at half speed.
    startTurning();
}

}  // namespace vex
