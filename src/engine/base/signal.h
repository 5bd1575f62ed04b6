#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/lifetime.h"

namespace vex {

/// Subscribed entries in the order of their arrival. The list may change while it is being visited: an
/// entry that ends is skipped from then on, and one that arrives waits for the next visit.
template <class Entry>
class SubscriptionList {
public:
    Subscription add(const Lifetime& owner, Entry entry) {
        if (slots.size() == slots.capacity()) sweep();
        slots.push_back(std::make_unique<Slot>(Slot{Subscription(owner), std::move(entry)}));
        return slots.back()->subscription;
    }

    /// Calls `visitor(entry, subscription)` for each live entry until it returns true; tells whether it did.
    template <class Visitor>
    bool visitUntil(Visitor&& visitor) {
        bool stopped = false;
        bool sawEnded = false;
        {
            const Visit visit(depth);
            for (std::size_t i = 0, count = slots.size(); i < count && !stopped; ++i) {
                Slot& slot = *slots[i];
                if (slot.subscription.isActive()) {
                    stopped = visitor(slot.entry, slot.subscription);
                } else {
                    sawEnded = true;
                }
            }
        }
        if (sawEnded) sweep();
        return stopped;
    }

    template <class Visitor>
    void visit(Visitor&& visitor) {
        visitUntil([&](Entry& entry, Subscription& subscription) {
            visitor(entry, subscription);
            return false;
        });
    }

    void cancelAll() {
        for (auto& slot : slots) slot->subscription.cancel();
    }

private:
    struct Slot {
        Subscription subscription;
        Entry entry;
    };

    struct Visit {
        explicit Visit(int& counter) : depth(counter) { ++depth; }
        ~Visit() { --depth; }
        int& depth;
    };

    void sweep() {
        if (depth == 0) std::erase_if(slots, [](const auto& slot) { return !slot->subscription.isActive(); });
    }

    std::vector<std::unique_ptr<Slot>> slots;  // boxed, so that a running entry stays where it is
    int depth = 0;
};

/// An event with any number of listeners, called in the order in which they connected.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Subscription connect(const Lifetime& owner, Listener listener) {
        return listeners.add(owner, std::move(listener));
    }

    void emit(Args... args) {
        listeners.visit([&](Listener& listener, Subscription&) { listener(args...); });
    }

private:
    SubscriptionList<Listener> listeners;
};

}  // namespace vex
