#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "engine/graphics.h"
#include "engine/sdl/handles.h"

namespace vex {

/// A text broken into lines and measured, in the units of its font size and about its centre. It does not
/// depend on the window, so a screen is laid out alike at every size.
struct TextLayout {
    /// A stretch of one line that comes from one font.
    struct Run {
        std::string text;
        std::string font;
        Vec2 pen;  ///< where it starts, on the baseline
    };

    std::vector<Run> runs;
    float fontSize = 0;
    float rim = 0;
    Vec2 size;
};

/// Finds the system's fonts, and measures and draws lettering with them.
class Typesetter {
public:
    /// The capitals of each line stand in the middle of its height, wherever the font's own metrics put them.
    TextLayout layOut(const std::string& text, const TextStyle& style);

    struct Lettering {
        SurfacePtr picture;  ///< white, but for its rim
        Vec2 center;         ///< the pixel corner on which the layout's centre lies
    };
    Lettering rasterize(const TextLayout& layout, float pixelsPerUnit);

    bool hasGlyphs(const std::string& text, const std::string& font);

private:
    static void close(TTF_Font* font);
    using FontPtr = Owned<TTF_Font, close>;

    struct Face {
        std::string file;
        int index = 0;
        FontPtr yardstick;             // at one large size, for measuring
        std::map<int, FontPtr> sizes;  // by quarter pixels
    };

    static FontPtr open(const Face& face, int quarterPixels);
    Face& face(const std::string& pattern);
    TTF_Font* sized(const std::string& pattern, float pixels);
    bool provides(const std::string& pattern, char32_t character);

    /// The runs of one line, starting at the origin, and its width.
    TextLayout setLine(std::string_view line, const TextStyle& style);
    std::vector<std::string_view> breakLines(std::string_view text, const TextStyle& style);

    std::map<std::string, Face> faces;
};

}  // namespace vex
