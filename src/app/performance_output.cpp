/*
 * A panel with three lines of text that rewrites itself on each frame event. The frame rate comes
 * from the time between two refreshes, and a short queue of past rates supplies the minimum beside
 * it.
 */
#include "app/performance_output.h"

#include <fmt/core.h>
#include <unistd.h>

#include <fstream>

#include "core/game.h"

namespace vex {
namespace {

constexpr Vec2 panelSize{150, 65};
constexpr std::size_t framesRemembered = 60;

double residentMegabytes() {
    long pages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> pages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE) / 1e6;
}

void show(Text& line, std::string text) {
    line.setText(std::move(text));
    line.setReferencePoint(anchor::centerLeft);
}

}  // namespace

PerformanceOutput::PerformanceOutput(Engine& engine)
    : Group(engine),
      memory(addLine(-8)),
      textureMemory(addLine(12)),
      frameRate(addLine(32)),
      previousFrame(engine.now()) {
    position = {70, 20};
    alpha = 0.4f;
    // Added after the lines of text, so it has to be moved behind them.
    addAt<Rectangle>({5, 12}, panelSize, black.faded(0.5f)).toBack();
    engine.enterFrame.connect(*this, [this](FrameEvent&) { refresh(); });
}

Text& PerformanceOutput::addLine(float y) {
    return addAt<Text>({-68, y}, "", TextStyle{systemFont, 15});
}

void PerformanceOutput::refresh() {
    const Millis frame = engine.now() - std::exchange(previousFrame, engine.now());
    // A frame counts as at least 1 ms, which avoids a division by zero and caps the rate at 1000.
    // A frame of 16 ms gives 62, as the fraction is dropped.
    recentRates.push_back(static_cast<int>(1000ms / std::max(frame, Millis{1})));
    if (recentRates.size() > framesRemembered) recentRates.pop_front();

    show(memory, fmt::format("MEM: {:.3f} mb", residentMegabytes()));
    show(textureMemory, fmt::format("TXM: {:.3f} mb", engine.backend.graphics().textureMemory() / 1e6));
    show(frameRate, fmt::format("FPS: {}(min: {})", recentRates.back(), std::ranges::min(recentRates)));
}

}  // namespace vex
