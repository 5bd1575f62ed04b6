/*
 * A plain kill does not end the disguise at once: it enters a state that lets the hidden bug out,
 * plays "hit" and dies when that sequence ends. Every other kill goes straight to Enemy::kill,
 * paying the hidden bug's score and juice.
 */
#include "actors/bugs/incognito.h"

#include "actors/bugs/enemy_states.h"

namespace vex {

/// The disguise falls apart over the bug that it has let out.
struct Incognito::Unmasking : StateOf<Incognito, Dead> {
    using StateOf::StateOf;

    void enter(const State&) override {
        bug.animate("hit");
        // The released bug carries its own score and juice, so the disguise must not pay as well.
        bug.score = 0;
        bug.juice = 0;
        if (Enemy* hidden = bug.release(bug.properties.record("pawn"), bug.position(), bug.rotation())) {
            hidden->displayObject.toBack();
        }
    }

    void onFrame(float) override {}

    void onSequenceEnd() override {
        bug.deathType = DeathType::none;
        bug.die();
    }
};

void Incognito::kill() {
    if (isLeaving()) return;
    const bool hidesOne = properties.has("pawn");
    const bool gentle = diedPlainly() && !isFrozen() && !hasPendingDamage() && !field.bladeInUse &&
                        damageSpeed() == 0 && !killedByShield;
    if (hidesOne && gentle) return gotoState<Unmasking>(*this);

    // Not set on unmasking, so includeIntoProgress does not count a disguise that was merely
    // unmasked.
    deadForGood = true;
    if (hidesOne) {
        const Record hidden = properties.record("pawn").record("properties");
        score = hidden.integer("score", defaultScore);
        juice = hidden.integer("juice", defaultJuice);
    }
    Enemy::kill();
}

}  // namespace vex
