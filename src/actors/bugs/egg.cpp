/*
 * Counts down to the hatching, plays the cracking sequence and releases the larva at its end. A
 * tap starts the same sequence at once, and a freeze puts the remaining time by. The empty shell
 * then fades and is removed.
 */
#include "actors/bugs/egg.h"

#include "actors/bugs/enemy_states.h"

namespace vex {

/// The shell cracks, lets the larva out and fades.
struct Egg::Born : StateOf<Egg> {
    using StateOf::StateOf;

    void enter(const State&) override {
        // The state can be entered again after an interruption, and the cracking should not begin
        // anew.
        if (bug.sequence() != "born") bug.animate("born");
    }

    void onSequenceEnd() override { bug.born(); }

    bool onTouch(const TouchEvent&) override { return true; }
    TapEffect tapEffect() const override { return TapEffect::none; }

    void hit(const Blast& blast) override {
        // Once the larva is out, a blast no longer touches the shell.
        if (!bug.empty) State::hit(blast);
    }
};

Egg::Egg(Battlefield& field, const Record& pawn)
    : Enemy(field, pawn), hatchTime(*this, [this] {
          // An egg in flight does not hatch; `carryOn` finds the time run out and hatches it then.
          if (!isUnguided()) gotoState<Born>(*this);
      }) {
    hatchTime.start(Seconds(game.engine.random.between(properties.integer("bornTimeMin", 3),
                                                       properties.integer("bornTimeMax", 7))));
}

void Egg::onTap(Vec2) {
    hatchTime.cancel();
    playSound("squirtSound");
    gotoState<Born>(*this);
}

void Egg::carryOn() {
    hatchTime.resume();
    // Time that was put by runs on; with none left, the hatching is due.
    if (hatchTime.isRunning()) return gotoDefault();
    gotoState<Born>(*this);
}

void Egg::freeze() {
    Enemy::freeze();
    hatchTime.suspend();
}

void Egg::unfreeze() {
    if (!isFrozen()) hatchTime.cancel();  // laid after the frost: the thaw hatches it
    Enemy::unfreeze();
}

void Egg::born() {
    // Guards against a second end of the sequence, which would release another larva.
    if (std::exchange(empty, true)) return;
    release(properties.record("larva"), position(), rotation());
    displayObject.tweenTo(
        {.time = 1500ms, .easing = ease::inQuad, .alpha = 0, .onComplete = [this] { removeSelf(); }});
}

}  // namespace vex
