// The input picks random values that the pawn and power-up tables allow, and values that the script's rules
// allow in the script of one of the levels that bring in every bug. The human, who buys power-ups, or the
// expert then plays that level on them. Any end of the game before the level's result is a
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

    const std::vector<int> levels = levelsOfEveryBug();
    const std::size_t place = seed % levels.size();
    const int level = levels[place];
    std::vector<TableChange> changes = randomTableChanges(seed);
    std::ranges::copy(randomScriptChanges(seed, level), std::back_inserter(changes));
    const TableCopy copy(changes);
    const PlayerKind player = randomTablesPlayer(seed, place);
    const auto finding = [&](const std::string& what) {
        // On the standard output, as the fuzz run keeps the game's own messages quiet.
        std::printf("random tables %llu, level %d (0 is survival), %s playing: %s, with %s\n",
                    static_cast<unsigned long long>(seed), level,
                    player == PlayerKind::human ? "the human" : "the expert", what.c_str(),
                    describe(changes).c_str());
        std::fflush(stdout);
        std::abort();
    };
    bool started = false;
    try {
        const Report report = playLevel(level, {.player = player,
                                                .seed = seed,
                                                .resources = copy.resources(),
                                                .juice = savedUpJuice,
                                                .triesEveryPowerup = player == PlayerKind::human,
                                                .onPlay = [&] { started = true; }});
        if (report.result == Result::stuck) finding("the level never ended");
    } catch (const std::exception& error) {
        // Values that do not go together are refused at the start, as they should be.
        if (started || !isRefusal(error.what()))
            finding(std::string("the game ended in mid-level: ") + error.what());
    }
    return 0;
}
