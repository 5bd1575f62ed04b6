#pragma once

#include <string>
#include <vector>

#include "engine/display/sprite.h"

namespace vex {

/// The frames of a packed sheet or a digit font, from "frames/<name>.json".
std::vector<SheetFrame> getSpriteSheetData(const Engine& engine, const std::string& name);

}  // namespace vex
