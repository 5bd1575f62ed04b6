// The input picks random values that the pawn and power-up tables allow. A player who buys power-ups then
// plays on them one of the levels that bring in every bug. Any end of the game before the level's result is a
// finding, and so is a level that never ends; `vexbane-autoplay --random-tables` with the seed that the
// finding names replays it and narrows it down to the values that it needs.

#include <cstdio>

#include "autoplay/random_tables.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vex::autoplay;
    std::uint64_t seed = 0xcbf29ce484222325;  // FNV-1a, so that every input is a seed of its own
    for (std::size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 0x100000001b3;
    seed %= 1'000'000'000;

    const std::vector<TableChange> changes = randomTableChanges(seed);
    const TableCopy copy(changes);
    const std::vector<int> levels = levelsOfEveryBug();
    const int level = levels[seed % levels.size()];
    const auto finding = [&](const std::string& what) {
        // On the standard output, as the fuzz run keeps the game's own messages quiet.
        std::printf("random tables %llu, level %d (0 is survival): %s, with %s\n",
                    static_cast<unsigned long long>(seed), level, what.c_str(), describe(changes).c_str());
        std::fflush(stdout);
        std::abort();
    };
    try {
        const Report report = playLevel(level, {.player = PlayerKind::human,
                                                .seed = seed,
                                                .resources = copy.resources(),
                                                .juice = savedUpJuice,
                                                .triesEveryPowerup = true});
        if (report.result == Result::stuck) finding("the level never ended");
    } catch (const std::exception& error) {
        // Values that do not go together are refused at the start, as they should be.
        if (!isTableRefusal(error.what()))
            finding(std::string("the game ended in mid-level: ") + error.what());
    }
    return 0;
}
