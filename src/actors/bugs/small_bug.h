#pragma once

#include "actors/bugs/enemy.h"

namespace vex {

/// The plainest bug: it walks to the food, and one tap squashes it.
class SmallBug : public Enemy {
public:
    SmallBug(Battlefield& field, const Record& pawn) : Enemy(field, pawn) {}
};

}  // namespace vex
