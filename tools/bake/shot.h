#pragma once

#include "drawing.h"
#include "image.h"
#include "recipe.h"

namespace bake {

/// The variables of frame `index` of a strip in the art set of scale `scale` (1 or 2).
Variables frameVariables(const Strip& strip, int index, int scale, Variables defaults = {});

/// Poses a copy of `source` as the strip says for one of its frames, and renders it.
Image shoot(const Drawing& source, const Strip& strip, int index, int scale);

}  // namespace bake
