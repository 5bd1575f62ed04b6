#pragma once

#include "engine/base/files.h"
#include "engine/sdl/handles.h"

namespace vex {

/// Pixels of the form 0xAARRGGBB, ready for filtering. Throws a DataError that names the file.
SurfacePtr decodePicture(const Path& file);

bool isOpaque(const SDL_Surface& picture);

void savePng(SDL_Surface& picture, const Path& file);

}  // namespace vex
