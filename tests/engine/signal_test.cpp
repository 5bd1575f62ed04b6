/*
 * Checks that handlers may cancel, expire and connect others during an emit: what is cancelled is
 * skipped at once, and what is added waits for the next emit.
 */
#include "engine/base/signal.h"

#include <gtest/gtest.h>

namespace vex {
namespace {

TEST(Signal, MayChangeWhileItIsBeingCalled) {
    Signal<> signal;
    Lifetime owner;
    auto shortLived = std::make_unique<Lifetime>();
    std::string calls;
    Subscription first;
    Subscription second;
    first = signal.connect(owner, [&] {
        first.cancel();
        second.cancel();
        shortLived.reset();
        // Twenty new handlers make it likely that the signal's storage has to grow during the
        // call. The line after this one still uses the captures of a handler that has cancelled
        // itself.
        for (int i = 0; i < 20; ++i) signal.connect(owner, [&calls, i] { calls += i == 0 ? "n" : ""; });
        calls += "1";
    });
    second = signal.connect(owner, [&] { calls += "2"; });
    signal.connect(*shortLived, [&] { calls += "3"; });
    signal.connect(owner, [&] { calls += "4"; });

    signal.emit();
    EXPECT_EQ(calls, "14");
    signal.emit();
    EXPECT_EQ(calls, "144n");
}

}  // namespace
}  // namespace vex
