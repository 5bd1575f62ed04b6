#pragma once

#include <vector>

#include "actors/bugs/enemy.h"

namespace vex {

/// Takes several taps, and shows its `crash_images` one after another as its health falls.
class CrashableBug : public Enemy {
public:
    CrashableBug(Battlefield& field, const Record& pawn);

    void onDamage(float amount) override;

private:
    const float maxHealth;
    std::vector<Image*> cracks;
};

// These two differ only in their pawns.

class StrongBug : public CrashableBug {
public:
    using CrashableBug::CrashableBug;
};

class ArmoredBug : public CrashableBug {
public:
    using CrashableBug::CrashableBug;
};

}  // namespace vex
