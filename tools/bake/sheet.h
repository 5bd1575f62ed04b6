#pragma once

#include "image.h"
#include "recipe.h"

namespace bake {

struct Frame {
    std::string name;
    Image image;
    /// The part of the frame that the sheet stores.
    Rect kept;
    /// Where the sheet stores it.
    Rect stored;
};

/// An output rendered for one art set.
struct Sheet {
    Image image;
    std::vector<Frame> frames;
};

/// Renders every frame of an output at `scale` (1 or 2) and lays them out in one image.
Sheet renderSheet(const Output& output, int scale, const fs::path& commonFile);

}  // namespace bake
