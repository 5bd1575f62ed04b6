#pragma once

#include "actors/bugs/enemy.h"

namespace vex {

/// Explodes when it is squashed or eaten; ice, fire and lightning defuse it.
class BombBug : public Enemy {
public:
    BombBug(Battlefield& field, const Record& pawn) : Enemy(field, pawn) {}

private:
    void leaveRemains() override;
};

}  // namespace vex
