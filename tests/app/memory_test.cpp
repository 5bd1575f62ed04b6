/*
 * Replaces the global operator new and delete to count allocations, and checks that frames of mere
 * walking make none. A second test compares the heap after 10 and after 200 restarts, using the C
 * allocator's own figures.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>

#include "actors/battlefield.h"
#include "autoplay/cabinet.h"
#include "level/scene_level.h"
#include "level/spawners/spawner.h"

// The address sanitizer has an allocator of its own, and looks for leaks itself.
#ifndef __SANITIZE_ADDRESS__

namespace {
// Counted per thread, so that allocations on other threads do not disturb the comparison.
thread_local std::size_t allocations = 0;
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    // malloc may return null for a size of zero, which would pass for a lack of memory, so at
    // least one byte is requested.
    if (void* memory = std::malloc(std::max<std::size_t>(size, 1))) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace vex::autoplay {
namespace {

void playFor(Cabinet& cabinet, Seconds time) {
    cabinet.waitUntil("play", [&] {
        cabinet.dismiss();
        return cabinet.level()->battlefield()->playTime() >= time;
    });
}

TEST(Memory, AFrameInWhichBugsOnlyWalkAllocatesNothing) {
    Cabinet cabinet({}, 1);
    cabinet.enterLevel(1);
    playFor(cabinet, 2.5s);
    Battlefield& field = *cabinet.level()->battlefield();
    // Spawning would allocate, so the spawners go first, and a step passes before the count is
    // read.
    field.apply<Spawner>(&Spawner::removeSelf);
    cabinet.step();
    ASSERT_GE(field.aliveCounter, 2);

    const std::size_t before = allocations;
    // A count of zero would mean that the operator above is not in use, and the comparison below
    // would prove nothing.
    ASSERT_GT(before, 0u);
    for (int frame = 0; frame < 60; ++frame) cabinet.step();
    EXPECT_EQ(allocations, before);
}

TEST(Memory, RestartsLeaveNothingBehind) {
    Cabinet cabinet({}, 1);
    cabinet.enterLevel(1);
    const auto heapAfter = [&](int restarts) {
        for (int i = 0; i < restarts; ++i) {
            playFor(cabinet, 3s);
            cabinet.level()->restartLevelFunction();
        }
        cabinet.backend.run(cabinet.engine, 1s);
        return mallinfo2().uordblks + mallinfo2().hblkhd;
    };
    const std::size_t early = heapAfter(10);
    const std::size_t late = heapAfter(190);
    RecordProperty("heapAfter10", early);
    RecordProperty("heapAfter200", late);

    // The allocator's own caches count as used, and vary by this much.
    EXPECT_LE(late, early + 32 * 1024);
}

}  // namespace
}  // namespace vex::autoplay

#endif
