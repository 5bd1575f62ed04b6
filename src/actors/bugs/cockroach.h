#pragma once

#include "actors/bugs/enemy.h"

namespace vex {

/// Zigzags between random points before it heads for the food.
class Cockroach : public Enemy {
public:
    Cockroach(Battlefield& field, const Record& pawn);

    void cancelTurns() override;
    void slowdown(bool on) override;

private:
    void startTurning();
    void turn();

    int turns;
    TimerHandle turnTimer;
};

}  // namespace vex
