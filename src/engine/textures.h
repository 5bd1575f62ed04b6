#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/graphics.h"

namespace vex {

/// Loads pictures once and shares them, and knows the fonts by the names that the game gives them.
class Textures {
public:
    Textures(Graphics& graphics, Path resources);

    /// Exactly that file, named from the resource folder or by an absolute path.
    TextureRef load(std::string_view file);

    struct Picture {
        TextureRef texture;
        Vec2 naturalSize;  ///< in units: the same for a file and its twin
    };

    /// The file's "@2x" twin on a screen with 1.5 or more pixels to the unit, if it has one; else the file.
    Picture loadBest(std::string_view file);

    /// Frees the pictures that nothing shows or holds any more.
    void releaseUnused();

    /// Stops sharing a picture from `loadBest`, so that it is freed with the last thing that shows it.
    void forget(std::string_view file);

    void aliasFont(std::string name, std::string pattern);
    TextureRef renderText(const std::string& text, TextStyle style);
    bool hasGlyphs(const std::string& text, const std::string& font);

private:
    const std::string& fontPattern(const std::string& font) const;

    Graphics& graphics;
    Path resources;
    bool prefersDense;
    std::map<std::string, TextureRef, std::less<>> loaded;
    std::map<std::string, std::string, std::less<>> bestFiles;
    std::map<std::string, std::string, std::less<>> fontAliases;
};

}  // namespace vex
