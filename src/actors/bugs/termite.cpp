/*
 * The constructor puts the bug straight into Spawn, which ignores frames and so keeps it from
 * walking until its sequence ends.
 */
#include "actors/bugs/termite.h"

#include "actors/bugs/enemy_states.h"

namespace vex {

struct Termite::Spawn : StateOf<Termite> {
    using StateOf::StateOf;

    void enter(const State&) override { bug.animate("spawn"); }

    void exit(const State&) override {
        bug.animateWalk();
        // The bug moves forward by spawnOffset in one step, as it switches to the walking
        // animation.
        bug.displayObject.position += bug.direction * bug.spawnOffset;
    }

    void onFrame(float) override {}
    void onSequenceEnd() override { bug.gotoDefault(); }
    bool standsStill() const override { return true; }
};

Termite::Termite(Battlefield& field, const Record& pawn)
    : Enemy(field, pawn), spawnOffset(properties.number("spawnOffset")) {
    gotoState<Spawn>(*this);
}

}  // namespace vex
