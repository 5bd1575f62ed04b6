#pragma once

#include <memory>
#include <utility>

namespace vex {

/// The life of an owner. Handles to it, and the listeners, timers, tweens and requests made in its name,
/// end when it does: at `expire()`, or else when it is destructed.
class Lifetime {
public:
    using Watch = std::shared_ptr<const bool>;

    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { expire(); }

    bool isValid() const { return *alive; }
    void expire() { *alive = false; }

    /// A flag that can still be read after the owner's memory has gone.
    Watch watch() const { return alive; }

private:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// A reference to something that others own. It turns null when that thing's life ends.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T& target) : pointer(&target), alive(target.watch()) {}

    T* get() const { return alive && *alive ? pointer : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* pointer = nullptr;
    Lifetime::Watch alive;
};

/// A running listener, timer, tween or request. Keep it only to end the thing early: dropping it changes
/// nothing, as the thing ends with its owner anyway. Copies refer to the same thing.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(const Lifetime& owner) : state(std::make_shared<State>(State{owner.watch()})) {}

    bool isActive() const { return state && !state->cancelled && *state->owner; }
    void cancel() {
        if (state) state->cancelled = true;
    }

private:
    struct State {
        Lifetime::Watch owner;
        bool cancelled = false;
    };
    std::shared_ptr<State> state;
};

}  // namespace vex
