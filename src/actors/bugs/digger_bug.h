#pragma once

#include <vector>

#include "actors/bugs/countdown.h"
#include "actors/bugs/enemy.h"

namespace vex {

/// Zigzags toward the food, above and below ground by turns. Nothing reaches it while it digs.
class DiggerBug : public Enemy {
public:
    // It digs in, walks underground and comes out.
    static inline const BugNeeds needs{.sequences = {"dig_in", "dig_out", "walk_underground"}};

    DiggerBug(Battlefield& field, const Record& pawn);

    void cancelTurns() override;
    void slowdown(bool on) override;
    void addDamageSpeed(float damageSpeed) override;
    void affectBySpray(DisplayObject& particle, std::optional<float> damageSpeed) override;
    bool canBeAttackedByFrog() const override { return !isDigging(); }
    bool immuneToExplosion() const override { return isDigging() || Enemy::immuneToExplosion(); }

    bool isDigging() const;

private:
    struct Immune;
    struct DigIn;
    struct Underground;
    struct DigOut;

    struct LegTime {
        float shortest;
        float longest;
    };

    /// A cloud of poison that waits for the bug to come up.
    struct Spray {
        Handle<DisplayObject> particle;
        float damageSpeed;
    };

    void walk(float dt) override;
    void startLeg(LegTime time);
    void startTurnTimer(LegTime time);
    void turn();
    void headForFood();
    void surface();
    void moveToLayer(std::string_view key);

    const LegTime overgroundLeg;
    const LegTime undergroundLeg;
    const float developDistance;
    const float digOutOffset;
    int turns;
    Countdown turnTimer{*this, [this] { turn(); }};
    std::vector<Spray> affectedSprays;
};

}  // namespace vex
