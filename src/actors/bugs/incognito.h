#pragma once

#include "actors/bugs/enemy.h"

namespace vex {

/// Another kind in disguise. A plain kill only unmasks it, and the hidden bug walks on; any other kills both
/// and scores as the hidden one.
class Incognito : public Enemy {
public:
    // It unmasks as its sequence ends.
    static inline const BugNeeds needs{.sequences = {"hit"}};

    Incognito(Battlefield& field, const Record& pawn) : Enemy(field, pawn) {}

    bool canBeAttackedByFrog() const override { return false; }
    bool includeIntoProgress() const override { return deadForGood || isBiting(); }

private:
    struct Unmasking;

    void kill() override;

    bool deadForGood = false;
};

}  // namespace vex
