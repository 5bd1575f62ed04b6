#pragma once

#include "actors/bugs/enemy.h"
#include "core/game.h"
#include "core/utils.h"

namespace vex {

/// The default state of a bug, which leaves walking and taps to the bug's class, and the base of all others.
struct Enemy::State {
    explicit State(Enemy& bug) : bug(bug) {}
    virtual ~State() = default;

    virtual void enter(const State& /*previous*/) {}
    virtual void exit(const State& /*next*/) {}
    virtual void onFrame(float dt) { bug.walk(dt); }
    virtual void onSequenceEnd() {}

    /// Leaves the touch to a power-hit, takes the blade, or else lets the bug answer the finger. Whether this
    /// keeps a lift or not, the lift passes on, unless it lets go of a bug held by that finger.
    virtual bool onTouch(const TouchEvent& touch);
    virtual void onTap(Vec2 point) { bug.onTap(point); }
    virtual TapEffect tapEffect() const { return bug.plainTapEffect(); }

    virtual void hit(const Blast& blast);
    virtual void freeze();
    virtual void preUnfreeze() {}
    virtual void unfreeze();
    virtual void burn();

    /// The bug keeps its place: a shield that lets it go must not give it a push.
    virtual bool standsStill() const { return false; }
    /// There is no way out but removal.
    virtual bool isFinal() const { return false; }

    Enemy& bug;
};

/// The base of a state that only one kind has.
template <class Bug, class Base>
struct Enemy::StateOf : Base {
    explicit StateOf(Bug& bug) : Base(bug), bug(bug) {}

    Bug& bug;
};

/// The bug has bitten the food and is about to vanish.
struct Enemy::Hit : State {
    using State::State;

    void enter(const State&) override { bug.releaseGrip(); }
    void onFrame(float) override { bug.leaveAfterBite(); }
    bool onTouch(const TouchEvent&) override { return false; }
    TapEffect tapEffect() const override { return TapEffect::none; }
    void hit(const Blast&) override {}
    void freeze() override { bug.giveBackHold(); }
    void unfreeze() override {}
    void burn() override { bug.giveBackHold(); }
    bool isFinal() const override { return true; }
};

/// The frame between the killing blow and the death.
struct Enemy::Dead : State {
    using State::State;

    void enter(const State& previous) override;
    void onFrame(float) override { bug.die(); }
    bool onTouch(const TouchEvent& touch) override;
    TapEffect tapEffect() const override { return TapEffect::none; }
    void hit(const Blast&) override {}
    void freeze() override { bug.giveBackHold(); }
    void unfreeze() override {}
    bool isFinal() const override { return true; }
};

/// Flying from a blast or a throw, until it comes to rest or leaves the screen.
struct Enemy::Unguided : State {
    using State::State;

    void onFrame(float) override;
    void exit(const State&) override;
};

/// A statue of ice that any tap or blast shatters.
struct Enemy::Frozen : State {
    using State::State;

    void enter(const State&) override;
    void exit(const State&) override;
    void onFrame(float) override {}
    bool onTouch(const TouchEvent& touch) override;
    TapEffect tapEffect() const override { return TapEffect::hurts; }
    void hit(const Blast&) override { shatter(); }
    void freeze() override { bug.giveBackHold(); }
    void preUnfreeze() override;
    bool standsStill() const override { return true; }

private:
    // Whatever kills the bug now, `Dead` makes it an icy death.
    void shatter() { bug.onDamage(shatterDamage); }

    static constexpr float shatterDamage = 5555;

    Image* ice = nullptr;
};

}  // namespace vex
