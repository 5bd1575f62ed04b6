#pragma once

#include "actors/bugs/enemy.h"

namespace vex {

/// Explodes when it is squashed or eaten; ice, fire and lightning defuse it.
class BombBug : public Enemy {
public:
    // It blasts with the explosion of its pawn.
    static inline const BugNeeds needs{.keys = {"properties.explosion"}};

    BombBug(Battlefield& field, const Record& pawn) : Enemy(field, pawn) {}

private:
    void leaveRemains() override;
};

}  // namespace vex
