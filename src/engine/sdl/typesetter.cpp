/*
 * Measures text and draws it as white lettering, with a dark rim if asked. Layout works in units,
 * from a large yardstick font scaled down, so line breaks do not depend on the size of the
 * display. Rasterizing takes such a layout and a density, opens the fonts at the size that results
 * and stamps each run into one picture. Both get their fonts from a cache of faces, found by name
 * through Fontconfig, and use a fallback font for characters that the chosen one lacks. Fonts are
 * opened and closed under one lock, with a counted start and stop of the library.
 */
#include "engine/sdl/typesetter.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

#include "engine/base/log.h"

namespace vex {
namespace {

// Measures at this size are multiplied by the text's size and divided by 256: a width of 128 in a
// text of size 20 makes 10 units.
constexpr int yardstickPixels = 256;
constexpr std::size_t mostSizesPerFace = 24;

/// SDL_ttf opens and closes all the fonts of a process through one FreeType library.
std::mutex fontLibrary;

std::pair<std::string, int> findFontFile(const std::string& name) {
    // Reading the system's list of fonts is the slow part, and it is the same for every game.
    static const Owned<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    const Owned<FcPattern, FcPatternDestroy> wish(
        FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
    if (!config || !wish) throw DataError("cannot look up the font \"" + name + "\"");
    // Fontconfig needs both substitutions before a match, as they fill in what the name leaves
    // open. The match is the nearest installed font, which need not bear the name asked for.
    FcConfigSubstitute(config.get(), wish.get(), FcMatchPattern);
    FcDefaultSubstitute(wish.get());

    FcResult result;
    const Owned<FcPattern, FcPatternDestroy> match(FcFontMatch(config.get(), wish.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        throw DataError("no font is installed for \"" + name + "\"");
    }
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // The path belongs to `match`, so it is copied before that goes.
    return {reinterpret_cast<const char*>(file), index};
}

/// In the same weight and slant.
std::string fallbackFor(const std::string& pattern) {
    // "Serif:bold" gives "DejaVu Sans:bold"; a pattern without a colon gives the bare name.
    return "DejaVu Sans" + pattern.substr(std::min(pattern.find(':'), pattern.size()));
}

struct Character {
    char32_t code;
    std::string_view bytes;
};

/// Takes the first character off a UTF-8 text. A stray byte becomes the replacement character.
Character takeCharacter(std::string_view& text) {
    // The text must not be empty. At least one byte is taken each time, so loops over damaged text
    // still come to an end.
    FcChar32 code = 0;
    const int length =
        FcUtf8ToUcs4(reinterpret_cast<const FcChar8*>(text.data()), &code, static_cast<int>(text.size()));
    const Character taken =
        length > 0 ? Character{code, text.substr(0, length)} : Character{U'\uFFFD', "\uFFFD"};
    text.remove_prefix(std::max(length, 1));
    return taken;
}

bool isControl(char32_t character) {
    return character < U' ';
}

/// Adds white lettering to a picture of such lettering.
void stamp(const SDL_Surface& letters, SDL_Surface& picture, int left, int top) {
    // The bounds cut off what falls outside the picture: with `left` at -3, copying starts at
    // column 3 of the letters.
    for (int y = std::max(0, -top); y < std::min(letters.h, picture.h - top); ++y) {
        const Uint32* from = pixelRow(letters, y);
        Uint32* to = pixelRow(picture, top + y);
        for (int x = std::max(0, -left); x < std::min(letters.w, picture.w - left); ++x) {
            // White pixels differ only in alpha, so the greater number is the greater coverage,
            // and letters that overlap do not add up.
            to[left + x] = std::max(to[left + x], from[x]);
        }
    }
}

float coverageOf(Uint32 pixel) {
    return (pixel >> 24) / 255.0f;
}

/// About how far each pixel lies from the lettering: one sweep down the picture and one back up.
std::vector<float> distancesFromLetters(const SDL_Surface& picture) {
    const int w = picture.w;
    // The picture's width stands for "far away" until the sweeps find something nearer.
    std::vector<float> distances(w * picture.h, static_cast<float>(w));
    for (int y = 0; y < picture.h; ++y) {
        const Uint32* row = pixelRow(picture, y);
        for (int x = 0; x < w; ++x) {
            // An edge pixel that is 0.75 covered starts at a distance of 0.25, which keeps the rim
            // as smooth as the letters.
            if (const float coverage = coverageOf(row[x]); coverage > 0) distances[y * w + x] = 1 - coverage;
        }
    }
    // The picture has a blank margin, so nothing carries over from the end of one row to the next.
    const auto relax = [&](int i, int back) {
        // With `back` at -1 this looks at the left neighbour and the three above, with 1 at the
        // right one and the three below. Those were settled earlier in the same sweep, so
        // distances add up along the way: 1 for a straight step, about 1.41 for a slanted one.
        const float straight = std::min(distances[i + back], distances[i + back * w]) + 1;
        const float diagonal =
            std::min(distances[i + back * w - 1], distances[i + back * w + 1]) + std::numbers::sqrt2_v<float>;
        distances[i] = std::min({distances[i], straight, diagonal});
    };
    // The range leaves out the first and last rows, so that each neighbour's index stays inside
    // the vector.
    const int end = std::ssize(distances) - w - 1;
    for (int i = w + 1; i < end; ++i) relax(i, -1);
    for (int i = end - 1; i > w; --i) relax(i, 1);
    return distances;
}

/// Lays white lettering over a dark copy of itself that is `width` pixels fatter all round.
void addRim(SDL_Surface& picture, float width) {
    constexpr Color ink{42, 22, 12};
    // This must come before the loop, which overwrites the alpha that the distances are measured
    // from.
    const std::vector<float> distances = distancesFromLetters(picture);
    for (int y = 0; y < picture.h; ++y) {
        Uint32* row = pixelRow(picture, y);
        for (int x = 0; x < picture.w; ++x) {
            const float letter = coverageOf(row[x]);
            // Goes from `dark` where there is no letter to 255 where it is solid. With half
            // coverage inside the rim, alpha stays 255 and red becomes 148.
            const auto mix = [letter](float dark) {
                return static_cast<Uint32>(dark + (255 - dark) * letter);
            };
            // A rim 2 pixels wide is solid up to a distance of 2, half there at 2.5 and gone at 3.
            // Beyond it pixels keep the ink colour at alpha 0, so filtering finds no other colour
            // there.
            const float rim = std::clamp(width + 1 - distances[y * picture.w + x], 0.0f, 1.0f);
            row[x] = mix(255 * rim) << 24 | mix(ink.r) << 16 | mix(ink.g) << 8 | mix(ink.b);
        }
    }
}

}  // namespace

TextLayout Typesetter::layOut(const std::string& text, const TextStyle& style) {
    TTF_Font* yardstick = face(style.font).yardstick.get();
    int capitalTop = 0;
    // The height of an H stands for that of all capitals when the text is centred.
    TTF_GlyphMetrics32(yardstick, U'H', nullptr, nullptr, nullptr, &capitalTop, nullptr);
    const float capitalHeight = capitalTop * style.size / yardstickPixels;
    const float lineHeight = TTF_FontLineSkip(yardstick) * style.size / yardstickPixels;

    TextLayout layout{.fontSize = style.size, .rim = style.rim};
    std::vector<TextLayout> lines;
    for (const std::string_view line : breakLines(text, style)) {
        lines.push_back(setLine(line, style));
        layout.size = {std::max(layout.size.x, lines.back().size.x), layout.size.y + lineHeight};
    }

    const float shareOfSlack = style.align == Align::left ? 0 : style.align == Align::center ? 0.5f : 1;
    // The origin is the middle of the block, with y downwards. This centres the span from the
    // first line's capitals to the last baseline: for two lines of height 24 with capitals of 14,
    // the baselines are at -5 and 19, and the span runs from -19 to 19.
    float baseline = (lineHeight + capitalHeight - layout.size.y) / 2;
    for (TextLayout& line : lines) {
        // In a block 100 wide, a centred line of 60 starts at -30 and a right-aligned one at -10.
        const float left = (layout.size.x - line.size.x) * shareOfSlack - layout.size.x / 2;
        for (TextLayout::Run& run : line.runs) {
            run.pen += {left, baseline};
            layout.runs.push_back(std::move(run));
        }
        baseline += lineHeight;
    }
    return layout;
}

std::vector<std::string_view> Typesetter::breakLines(std::string_view text, const TextStyle& style) {
    const auto fits = [&](std::string_view line) {
        return style.wrapWidth <= 0 || setLine(line, style).size.x <= style.wrapWidth;
    };
    std::vector<std::string_view> lines;
    // The 1 skips the space or newline that ended the line. As `start` may equal the size, an
    // empty text gives one empty line, and so does a newline at the end.
    for (std::size_t start = 0; start <= text.size(); start += lines.back().size() + 1) {
        const std::string_view rest = text.substr(start, text.find('\n', start) - start);
        std::size_t end = rest.size();
        if (!fits(rest)) {
            // A first word that is too long by itself stays whole.
            end = rest.find(' ', 1);
            // Adds a word for as long as the line still fits. If "one two" fits but "one two
            // three" does not, `end` goes from 3 to 7 and the next line starts at "three". With no
            // space left, `end` is past the size and the rest is taken whole.
            while (end < rest.size() && fits(rest.substr(0, rest.find(' ', end + 1)))) {
                end = rest.find(' ', end + 1);
            }
        }
        lines.push_back(rest.substr(0, end));
    }
    return lines;
}

// Sets one line from x = 0 on a baseline at y = 0. The height stays 0, since `layOut` adds up the
// line heights itself.
TextLayout Typesetter::setLine(std::string_view line, const TextStyle& style) {
    const std::string fallback = fallbackFor(style.font);
    TextLayout layout;
    while (!line.empty()) {
        const Character character = takeCharacter(line);
        if (isControl(character.code)) continue;
        // The fallback is taken without asking whether it has the character; `hasGlyphs` is there
        // to tell beforehand.
        const std::string& font = provides(style.font, character.code) ? style.font : fallback;
        if (layout.runs.empty() || layout.runs.back().font != font) layout.runs.push_back({.font = font});
        layout.runs.back().text += character.bytes;
    }
    for (TextLayout::Run& run : layout.runs) {
        int width = 0;
        TTF_SizeUTF8(face(run.font).yardstick.get(), run.text.c_str(), &width, nullptr);
        run.pen.x = layout.size.x;
        layout.size.x += width * style.size / yardstickPixels;
    }
    return layout;
}

Typesetter::Lettering Typesetter::rasterize(const TextLayout& layout, float pixelsPerUnit) {
    const float pixels = layout.fontSize * pixelsPerUnit;
    const float rim = layout.rim * pixelsPerUnit;
    const float overhang = 1 + rim + pixels / 4;  // accents and tails reach out of their line
    const Vec2 half = layout.size * pixelsPerUnit / 2;
    // Rounded up to whole pixels, as `Label` needs for lettering at rest. A layout of 50 by 12
    // units at density 2, with font size 10 and rim 1, has an overhang of 8 and its centre at (58,
    // 20), in a picture of 116 by 40.
    const Vec2 center{std::ceil(half.x + overhang), std::ceil(half.y + overhang)};
    SurfacePtr picture = makeSurface(2 * static_cast<int>(center.x), 2 * static_cast<int>(center.y));
    // Clear but white, so that `stamp` changes only the alpha.
    SDL_FillRect(picture.get(), nullptr, 0x00ffffff);

    for (const TextLayout::Run& run : layout.runs) {
        // Use this pointer before the next call of `sized`, which may close the font.
        TTF_Font* font = sized(run.font, pixels);
        const SurfacePtr letters(TTF_RenderUTF8_Blended(font, run.text.c_str(), {255, 255, 255, 255}));
        if (!letters) continue;  // nothing but signs without width

        // SDL_ttf makes room above the font's ascent for a sign that is taller.
        int ascent = TTF_FontAscent(font);
        for (std::string_view rest = run.text; !rest.empty();) {
            int top = 0;
            TTF_GlyphMetrics32(font, takeCharacter(rest).code, nullptr, nullptr, nullptr, &top, nullptr);
            ascent = std::max(ascent, top);
        }
        const Vec2 pen = center + run.pen * pixelsPerUnit;
        // The pen is on the baseline, which lies `ascent` rows below the top of the letters'
        // picture.
        stamp(*letters, *picture, std::lround(pen.x), std::lround(pen.y) - ascent);
    }
    // Done once all runs are in, so that no run's rim covers the letters of its neighbour.
    if (rim > 0) addRim(*picture, rim);
    return {std::move(picture), center};
}

bool Typesetter::hasGlyphs(const std::string& text, const std::string& font) {
    for (std::string_view rest = text; !rest.empty();) {
        const char32_t code = takeCharacter(rest).code;
        // Asks in the order that `setLine` uses and skips the control characters that it drops. An
        // empty text passes.
        if (!isControl(code) && !provides(font, code) && !provides(fallbackFor(font), code)) return false;
    }
    return true;
}

bool Typesetter::provides(const std::string& pattern, char32_t character) {
    return TTF_GlyphIsProvided32(face(pattern).yardstick.get(), character);
}

Typesetter::Face& Typesetter::face(const std::string& pattern) {
    if (const auto found = faces.find(pattern); found != faces.end()) return found->second;
    Face face;
    std::tie(face.file, face.index) = findFontFile(pattern);
    // The size is in quarter pixels. Without hinting, widths grow evenly with size, which scaling
    // the yardstick relies on. The face is stored only when complete, so a failure leaves no entry
    // behind.
    face.yardstick = open(face, 4 * yardstickPixels);
    TTF_SetFontHinting(face.yardstick.get(), TTF_HINTING_NONE);
    return faces.emplace(pattern, std::move(face)).first->second;
}

TTF_Font* Typesetter::sized(const std::string& pattern, float pixels) {
    Face& chosen = face(pattern);
    // 13.3 pixels become 53 quarters, which is 13.25 pixels. Nothing goes below one pixel.
    const int quarterPixels = std::max(4, static_cast<int>(std::lround(4 * pixels)));
    if (!chosen.sizes.contains(quarterPixels)) {
        // Dragging the window's corner goes through sizes without end.
        if (chosen.sizes.size() >= mostSizesPerFace) chosen.sizes.clear();
        FontPtr font = open(chosen, quarterPixels);
        TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT_SUBPIXEL);
        chosen.sizes.emplace(quarterPixels, std::move(font));
    }
    return chosen.sizes.at(quarterPixels).get();
}

Typesetter::FontPtr Typesetter::open(const Face& face, int quarterPixels) {
    constexpr unsigned dotsPerInch = 72 / 4;  // sizes are whole points: this makes one a quarter pixel
    const std::scoped_lock lock(fontLibrary);
    // Each successful start is paired with one `TTF_Quit`, either below when the font cannot be
    // opened or in `close`.
    if (TTF_Init() != 0) failTo("start the font library");
    TTF_Font* font =
        TTF_OpenFontIndexDPI(face.file.c_str(), quarterPixels, face.index, dotsPerInch, dotsPerInch);
    if (!font) {
        TTF_Quit();
        throw DataError("cannot read " + face.file + ": " + SDL_GetError());
    }
    return FontPtr(font);
}

void Typesetter::close(TTF_Font* font) {
    const std::scoped_lock lock(fontLibrary);
    // The font must go first, as the last `TTF_Quit` shuts down the library that it belongs to.
    TTF_CloseFont(font);
    TTF_Quit();  // counted: the library goes with the last font
}

}  // namespace vex
