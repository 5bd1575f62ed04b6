#pragma once

#include "recipe.h"

namespace bake {

/// Traces a convex polygon around each frame that the output's "outline" names, clockwise on the screen.
/// Returns the entry for the outline table: {"offset": ..., "shapes": [{"shape": [x1, y1, ...]}, ...]}.
Json traceOutlines(const Output& output, const fs::path& commonFile);

}  // namespace bake
