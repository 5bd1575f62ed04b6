#pragma once

#include "engine/base/files.h"
#include "engine/base/geometry.h"
#include "engine/sdl/handles.h"

namespace vex {

/// Pixels of the form 0xAARRGGBB, ready for filtering. Throws a DataError that names the file.
SurfacePtr decodePicture(const Path& file);

SurfacePtr rasterizeSvg(const std::string& svg, Vec2 pixels);

bool isOpaque(const SDL_Surface& picture);

void savePng(SDL_Surface& picture, const Path& file);

}  // namespace vex
