#pragma once

#include <deque>

#include "engine/display/shapes.h"

namespace vex {

/// The debug overlay: the memory of the process and of the textures, and the frame rate.
class PerformanceOutput : public Group {
public:
    explicit PerformanceOutput(Engine& engine);

private:
    Text& addLine(float y);
    void refresh();

    Text& memory;
    Text& textureMemory;
    Text& frameRate;
    std::deque<int> recentRates;
    Millis previousFrame;
};

}  // namespace vex
