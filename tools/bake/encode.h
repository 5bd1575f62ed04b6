#pragma once

#include "common.h"
#include "image.h"

namespace bake {

/// Writes a file, and the folders that lead to it.
void writeFile(const fs::path& path, std::string_view bytes);

/// Writes a straight-alpha PNG in full colour.
void writePng(const fs::path& path, const Image& image);

/// Writes a JPEG or a PNG, as the name says, under the "quality" and "colours" of an output.
void writePicture(const fs::path& path, const Image& image, const Json& output);

}  // namespace bake
