#pragma once

#include "engine/base/files.h"
#include "engine/base/geometry.h"
#include "engine/base/time.h"

namespace vex {

// What a file's header tells without decoding it. A missing or malformed file throws a DataError.

/// Of a PNG or JPEG picture, in pixels.
Vec2 readPictureSize(const Path& file);

/// Of a WAV or Ogg Vorbis sound.
Seconds readSoundLength(const Path& file);

}  // namespace vex
