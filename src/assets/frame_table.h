#pragma once

#include <string>
#include <vector>

#include "engine/display/sprite.h"

namespace vex {

/// The frames of a packed sheet or a digit font, from "frames/<name>.json". A frame that has no area or
/// leaves its sheet of `sheetSize` pixels is a DataError that names the table and the frame.
std::vector<SheetFrame> getSpriteSheetData(const Engine& engine, const std::string& name, Vec2 sheetSize);

}  // namespace vex
