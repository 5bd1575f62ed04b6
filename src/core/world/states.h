#pragma once

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vex {

/// Named states for an actor. `State` is the actor's base state: its virtual functions are the default
/// behaviour, among them `enter(const State& previous)` and `exit(const State& next)`. Every other state
/// derives from it, or from another state, and overrides only what it changes.
///
/// A state is made from a reference to its actor when it is first entered, and then lives as long as the
/// actor: it may safely switch states from inside its own functions.
template <class State>
class StateMachine {
public:
    template <class Actor>
    explicit StateMachine(Actor& actor) : active(&stateOfType<State>(actor)) {}

    State* operator->() const { return active; }
    State& current() const { return *active; }

    /// Whether the current state is `S` or extends it.
    template <class S>
    bool is() const {
        return dynamic_cast<const S*>(active) != nullptr;
    }

    bool isDefault() const { return active == states.front().get(); }

    /// Runs the old state's `exit`, then the new one's `enter`. Entering the current state does nothing.
    template <class S, class Actor>
    void gotoState(Actor& actor) {
        switchTo(stateOfType<S>(actor));
    }

    void gotoDefault() { switchTo(*states.front()); }

private:
    template <class S, class Actor>
    State& stateOfType(Actor& actor) {
        for (const auto& state : states) {
            if (const State& known = *state; typeid(known) == typeid(S)) return *state;
        }
        return *states.emplace_back(std::make_unique<S>(actor));
    }

    void switchTo(State& next) {
        if (&next == active) return;
        active->exit(next);
        next.enter(*std::exchange(active, &next));
    }

    std::vector<std::unique_ptr<State>> states;
    State* active;
};

}  // namespace vex
