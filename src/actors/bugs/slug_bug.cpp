/*
 * A tap on a walking slug enters Slide, which stops it and starts the stun countdown, and then
 * tweens it away from the finger. While it lies there a tap does damage instead; when the
 * countdown ends, it goes back to its default state.
 */
#include "actors/bugs/slug_bug.h"

#include "actors/bugs/enemy_states.h"

namespace vex {

/// Knocked back and stunned: no steering, no poison.
struct SlugBug::Slide : StateOf<SlugBug> {
    using StateOf::StateOf;

    void enter(const State&) override {
        bug.animate("hit");
        bug.stun.start(bug.stunDuration);
        bug.body.setVelocity({});
        bug.playSound("squirtSound");
    }

    void exit(const State&) override {
        // A slug that is about to turn to ice keeps its pose.
        if (bug.field.liveFreezes == 0) bug.animateWalk();
        // The tween has turned the slug, so its walk has to take up the rotation it came to rest
        // in.
        bug.setDirection(bug.rotation());
        // If something else ends the slide early, a countdown left running would later throw the
        // slug out of its next state.
        bug.stun.cancel();
    }

    void onFrame(float) override {}
    void onTap(Vec2) override { bug.onDamage(tapDamage); }
    TapEffect tapEffect() const override { return TapEffect::hurts; }
    bool standsStill() const override { return true; }
};

SlugBug::SlugBug(Battlefield& field, const Record& pawn)
    : Enemy(field, pawn),
      stunDuration(properties.number("stunDuration", 1)),
      slideLenMin(properties.integer("slideLenMin")),
      slideLenMax(properties.integer("slideLenMax")) {}

void SlugBug::onTap(Vec2 point) {
    // The state comes first, as entering it clears the walking velocity that would otherwise add
    // to the tween.
    gotoState<Slide>(*this);
    Random& random = game.engine.random;
    const Vec2 end =
        position() + utils::vec2normalize(position() - point) * random.between(slideLenMin, slideLenMax);
    displayObject.tweenTo({.time = 70ms,
                           .easing = ease::outExpo,
                           .x = end.x,
                           .y = end.y,
                           .rotation = rotation() + spinFrom(point) * random.between(10, 110)});
}

}  // namespace vex
