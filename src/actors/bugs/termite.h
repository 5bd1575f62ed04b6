#pragma once

#include "actors/bugs/enemy.h"

namespace vex {

/// Climbs out of its hole before it walks.
class Termite : public Enemy {
public:
    // It climbs out of its hole.
    static inline const BugNeeds needs{.sequences = {"spawn"}};

    Termite(Battlefield& field, const Record& pawn);

private:
    struct Spawn;

    const float spawnOffset;
};

}  // namespace vex
