/*
 * Feeds the overlay frames of known length and reads the rate and its minimum back from the text
 * line that starts with "FPS".
 */
#include <gtest/gtest.h>

#include "app/performance_output.h"
#include "support/test_game.h"

namespace vex {
namespace {

TEST(PerformanceOutput, ShowsTheFrameRateAndTheLowestOfTheLastSecond) {
    BareGame bare;
    const auto& overlay = bare.engine.stage.add<PerformanceOutput>();
    const auto frameRate = [&] {
        for (const auto& child : overlay.children()) {
            const auto* line = dynamic_cast<const Text*>(child.get());
            if (line && line->text().starts_with("FPS")) return line->text();
        }
        return std::string();
    };
    // 1000 / 40 gives the minimum of 25. After 59 more frames this one is the oldest of 60, and
    // the next frame pushes it out.
    bare.step(40ms);
    for (int frame = 0; frame < 59; ++frame) bare.step(20ms);
    EXPECT_EQ(frameRate(), "FPS: 50(min: 25)");
    bare.step(20ms);
    EXPECT_EQ(frameRate(), "FPS: 50(min: 50)");
}

}  // namespace
}  // namespace vex
