#pragma once

#include <map>
#include <string>

#include "assets/scale_manager.h"
#include "engine/display/sprite.h"

namespace vex {

/// An entry of the sprite catalogue, adapted to the art set in use.
struct SpriteInfo {
    Path table;  ///< the file of the catalogue that holds the entry
    std::string file;
    Vec2 frameSize;         ///< of a uniform grid, in the image's pixels
    std::string sheetData;  ///< the frame table of a packed sheet; empty for a grid
    int start = 1;
    int count = 1;
    std::vector<Sequence> sequences;
};

/// The catalogue of every animated picture, read from the files in "sprites/". Asking for a key that it
/// lacks throws a DataError.
class SpriteDefs {
public:
    SpriteDefs(Engine& engine, const ScaleManager& scaleManager);

    /// Built at the first call, then shared until `dispose`.
    SpriteSetRef spriteData(std::string_view key);
    const SpriteInfo& spriteInfo(std::string_view key) const;

    /// Forgets the sets. Their sheets are freed after the next change of screen, so a restart reloads none.
    void dispose() { sets.clear(); }

private:
    Engine& engine;
    std::map<std::string, SpriteInfo, std::less<>> catalogue;
    std::map<std::string, SpriteSetRef, std::less<>> sets;
};

}  // namespace vex
