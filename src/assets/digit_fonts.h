#pragma once

#include <memory>

#include "engine/display/bitmap_text.h"

namespace vex {

/// The three bitmap fonts for numbers. In `JUICE`, "!" is the juice jar.
struct DigitFonts {
    explicit DigitFonts(Engine& engine);

    std::shared_ptr<const Charset> SCORE;
    std::shared_ptr<const Charset> JUICE;
    std::shared_ptr<const Charset> GRAY;
};

}  // namespace vex
