/*
 * Turns picture files and SVG text into surfaces of the form 0xAARRGGBB, on which the bit tests
 * here rely. Both kinds pass through one last step that converts the pixels, reports a failed load
 * and fills in hidden colours. Finished pictures can be tested for transparency or written out as
 * PNG.
 */
#include "engine/sdl/pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <mutex>

#include "engine/base/log.h"

namespace vex {
namespace {

constexpr Uint32 alphaBits = 0xff000000;

void startCodecs() {
    static std::once_flag once;
    std::call_once(once, IMG_Init, IMG_INIT_PNG | IMG_INIT_JPG);
}

/// Filtering mixes in the colour of transparent pixels too. Left black, they would draw a dark fringe, so
/// those along an outline take the colour of their most solid neighbour.
void extendColors(SDL_Surface& picture) {
    for (int y = 0; y < picture.h; ++y) {
        const Uint32* above = pixelRow(picture, std::max(y - 1, 0));
        const Uint32* below = pixelRow(picture, std::min(y + 1, picture.h - 1));
        Uint32* row = pixelRow(picture, y);
        // Alpha is the top byte, so the greatest number is the most solid pixel: of 0x80ff0000 and
        // 0xff102030 the second wins, and a clear pixel beside it becomes 0x00102030.
        const auto column = [&](int x) { return std::max(row[x], std::max(above[x], below[x])); };
        for (int x = 0; x < picture.w; ++x) {
            if (row[x] & alphaBits) continue;
            const Uint32 beside =
                std::max(column(std::max(x - 1, 0)), column(std::min(x + 1, picture.w - 1)));
            const Uint32 mostSolid = std::max(beside, column(x));
            // The alpha stays 0, so a filled pixel never passes its colour on, and the change ends
            // one pixel from the outline.
            if (mostSolid & alphaBits) row[x] = mostSolid & ~alphaBits;
        }
    }
}

SurfacePtr prepare(SurfacePtr picture, const std::string& name) {
    if (picture) picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!picture) throw DataError("cannot read " + name + ": " + SDL_GetError());
    extendColors(*picture);
    return picture;
}

}  // namespace

SurfacePtr decodePicture(const Path& file) {
    startCodecs();
    return prepare(SurfacePtr(IMG_Load(file.c_str())), file);
}

SurfacePtr rasterizeSvg(const std::string& svg, Vec2 pixels) {
    // The stream reads `svg` in place, so the text must last until the drawing is made.
    const Owned<SDL_RWops, SDL_RWclose> source(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
    return prepare(
        SurfacePtr(IMG_LoadSizedSVG_RW(source.get(), std::lround(pixels.x), std::lround(pixels.y))),
        "a drawing");
}

bool isOpaque(const SDL_Surface& picture) {
    for (int y = 0; y < picture.h; ++y) {
        const Uint32* row = pixelRow(picture, y);
        if (std::any_of(row, row + picture.w, [](Uint32 pixel) { return pixel < alphaBits; })) return false;
    }
    return true;
}

void savePng(SDL_Surface& picture, const Path& file) {
    startCodecs();
    if (IMG_SavePNG(&picture, file.c_str()) != 0) failTo("write " + file.string());
}

}  // namespace vex
