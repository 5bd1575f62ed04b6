#pragma once

#include "actors/bugs/enemy.h"

namespace vex {

/// Bursts into larvae: in a ring when it is squashed or eaten, in a fan behind it when it reaches the food.
class PinkMamaBug : public Enemy {
public:
    PinkMamaBug(Battlefield& field, const Record& pawn) : Enemy(field, pawn) {}

protected:
    /// In a fan behind a heading, or else in a ring.
    virtual void spawnLarvas(std::optional<float> heading);

private:
    void die() override;
    void leaveAfterBite() override;
};

/// Falls apart into smaller bugs, which keep its heading.
class SplitterBug : public PinkMamaBug {
public:
    using PinkMamaBug::PinkMamaBug;

private:
    void spawnLarvas(std::optional<float>) override { PinkMamaBug::spawnLarvas(rotation()); }
};

// The offspring come on top of a level's waves, and do not move its progress bar.

class SmallSplitterBug : public SplitterBug {
public:
    using SplitterBug::SplitterBug;

    bool includeIntoProgress() const override { return false; }
};

class PinkLarva : public Enemy {
public:
    PinkLarva(Battlefield& field, const Record& pawn) : Enemy(field, pawn) {}

    bool includeIntoProgress() const override { return false; }
};

class SplitterLarva : public PinkLarva {
public:
    using PinkLarva::PinkLarva;
};

}  // namespace vex
