#pragma once

#include "core/game.h"

namespace vex {

/// The web pop-up for a page in the temporary folder: by its full address on a device, else by its name.
inline WebPopupParams scratchPage(const Game& game, const std::string& fileName, const Rect& area) {
    const Path& folder = game.engine.backend.directories().temporary;
    return game.vars.onDevice ? WebPopupParams{.area = area, .url = fileUrl(folder / fileName)}
                              : WebPopupParams{.area = area, .url = fileName, .baseDirectory = folder};
}

}  // namespace vex
