/*
 * Alternates legs toward random points above and below ground, and heads for the food when the
 * turns run out or the food is near. The turn timer drives the change: it starts digging in or
 * out, and the end of each digging sequence leads to the next leg. While the bug digs, sprays are
 * only remembered, and their poison takes hold when it surfaces.
 */
#include "actors/bugs/digger_bug.h"

#include "actors/bugs/enemy_states.h"
#include "actors/bugs/roaming.h"

namespace vex {

/// What the three digging states share.
struct DiggerBug::Immune : StateOf<DiggerBug> {
    using StateOf::StateOf;

    void exit(const State& next) override {
        // Passing from one digging state to another keeps the bug hidden, so it surfaces only when
        // it leaves them all.
        if (!dynamic_cast<const Immune*>(&next)) bug.surface();
    }

    bool onTouch(const TouchEvent&) override { return !bug.field.powerhitActive; }
    TapEffect tapEffect() const override { return TapEffect::none; }
    // The frost is refused, so its hold on the bug is returned; otherwise `onResume` would keep
    // turning back.
    void freeze() override { bug.giveBackHold(); }
    void unfreeze() override {}
    void burn() override { bug.giveBackHold(); }

    void hit(const Blast& blast) override {
        if (!blast.fromPowerHit) State::hit(blast);
    }
};

struct DiggerBug::Underground : Immune {
    using Immune::Immune;

    void enter(const State&) override {
        bug.startLeg(bug.undergroundLeg);
        bug.animate("walk_underground");
        bug.displayObject.toBack();
    }

    void exit(const State& next) override {
        // Moves ahead along the heading before the next state begins at this place.
        bug.displayObject.position += bug.direction * bug.digOutOffset;
        bug.displayObject.toFront();
        Immune::exit(next);
    }
};

struct DiggerBug::DigIn : Immune {
    using Immune::Immune;

    void enter(const State&) override {
        bug.animate("dig_in");
        bug.showPoison(false);
        // The body would keep its walking velocity, since `onFrame` does nothing in this state.
        bug.body.setVelocity({});
        bug.moveToLayer("undergroundLayer");
    }

    void onFrame(float) override {}
    void onSequenceEnd() override { bug.gotoState<Underground>(bug); }
    bool standsStill() const override { return true; }
};

struct DiggerBug::DigOut : Immune {
    using Immune::Immune;

    void enter(const State&) override {
        bug.animate("dig_out");
        bug.body.setVelocity({});
    }

    void onSequenceEnd() override {
        // Replaces any target set while digging. With no turns left, the end of this leg sends the
        // bug to the food.
        bug.startLeg(bug.overgroundLeg);
        bug.gotoDefault();
    }

    void onFrame(float) override {}
    bool standsStill() const override { return true; }
};

DiggerBug::DiggerBug(Battlefield& field, const Record& pawn)
    : Enemy(field, pawn),
      overgroundLeg{properties.number("minTurnDuration", 0.5f), properties.number("maxTurnDuration", 1.5f)},
      undergroundLeg{properties.number("minUndergroundTurnDuration", 0.5f),
                     properties.number("maxUndergroundTurnDuration", 1.5f)},
      developDistance(properties.number("developDistance", 100)),
      digOutOffset(properties.number("digOutOffset")),
      turns(
          game.engine.random.between(properties.integer("minTurns", 7), properties.integer("maxTurns", 10))) {
    startLeg(overgroundLeg);
}

bool DiggerBug::isDigging() const {
    return states.is<Immune>();
}

void DiggerBug::walk(float dt) {
    Enemy::walk(dt);
    // Close to the food the remaining turns are dropped, whichever way the last leg was leading.
    if ((foodPoint - position()).length() > developDistance) return;
    cancelTurns();
    headForFood();
}

void DiggerBug::startLeg(LegTime time) {
    setTarget(randomFieldPoint(game.engine.random));
    startTurnTimer(time);
}

void DiggerBug::startTurnTimer(LegTime time) {
    // A slower bug gets a longer leg: 1.5 seconds become 3 at half speed.
    turnTimer.start(Seconds(game.engine.random.real(time.shortest, time.longest)) / speedCoef());
}

void DiggerBug::turn() {
    // The bug starts above ground, so of 7 turns the seventh digs in, and the next call finds none
    // left and brings it up through `headForFood`.
    if (turns <= 0) return headForFood();
    --turns;
    if (states.isDefault() && !isPaused()) {
        gotoState<DigIn>(*this);
    } else if (states.is<Underground>() && !isPaused()) {
        gotoState<DigOut>(*this);
    } else {
        // The turn is lost, but without a next one the bug would wander off the field.
        startTurnTimer(overgroundLeg);
    }
}

void DiggerBug::headForFood() {
    setTarget(foodPoint);
    if (isDigging()) gotoState<DigOut>(*this);
}

void DiggerBug::cancelTurns() {
    // At zero, a timer started later, as by `slowdown`, can only send the bug to the food.
    turns = 0;
    turnTimer.cancel();
}

void DiggerBug::slowdown(bool on) {
    Enemy::slowdown(on);
    startTurnTimer(overgroundLeg);
}

void DiggerBug::addDamageSpeed(float damageSpeed) {
    if (!isDigging()) Enemy::addDamageSpeed(damageSpeed);
}

void DiggerBug::affectBySpray(DisplayObject& particle, std::optional<float> damageSpeed) {
    if (!isDigging()) return;
    // Drops an earlier entry for the same cloud, so that it never counts twice; without a
    // `damageSpeed` the cloud has let go of the bug and is not entered again.
    std::erase_if(affectedSprays, [&](const Spray& spray) { return spray.particle == &particle; });
    if (damageSpeed) affectedSprays.push_back({particle, *damageSpeed});
}

void DiggerBug::surface() {
    animateWalk();
    showPoison(true);
    for (const Spray& spray : std::exchange(affectedSprays, {})) {
        // Skips clouds that are gone by now. The base is called directly, past the override that
        // refuses poison while digging.
        if (spray.particle) Enemy::addDamageSpeed(spray.damageSpeed);
    }
    moveToLayer("overgroundLayer");
}

void DiggerBug::moveToLayer(std::string_view key) {
    // Without such a layer in its pawn, the bug stays in the one it has.
    if (auto* layer = properties.handle<Layer*>(key)) layer->insert(*this);
}

}  // namespace vex
