/*
 * Works on premultiplied pixels, either directly or by letting cairo draw into them. Cairo
 * surfaces are made on demand over the image's own vector, so nothing is copied in or out, and the
 * image must stay in place while one is in use.
 */
#include "image.h"

#include <algorithm>
#include <utility>

namespace bake {
namespace {

// The surface borrows the pixels and does not free them. Its row length of width * 4 bytes matches
// the vector, which has no padding between rows.
Surface surfaceOf(const Image& image) {
    // cairo has no read-only surface; it only writes to one that a context draws on.
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels.data()));
    return {cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, image.width, image.height,
                                                image.width * 4),
            cairo_surface_destroy};
}

}  // namespace

Canvas Image::canvas() {
    // The temporary surface is released here, but the context holds a reference of its own that
    // keeps it alive.
    return {cairo_create(surfaceOf(*this).get()), cairo_destroy};
}

Rect Image::visibleBox() const {
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (alpha(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    // With nothing visible the answer is a single pixel, so that a crop is never empty.
    if (right < 0) return {0, 0, 1, 1};
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    // Columns 3 to 5 visible in a width of 10 give left 2 and width 5. At the image's border the
    // clear margin is cut off.
    return {left, top, std::min(right + 2, width) - left, std::min(bottom + 2, height) - top};
}

int Image::clearEdge() {
    uint32_t highest = 0;
    // Corners are visited twice, which is harmless: the second visit finds 0 and cannot raise the
    // maximum.
    const auto clear = [&](int x, int y) { highest = std::max(highest, std::exchange(at(x, y), 0) >> 24); };
    for (int x = 0; x < width; ++x) {
        clear(x, 0);
        clear(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        clear(0, y);
        clear(width - 1, y);
    }
    return static_cast<int>(highest);
}

Image Image::cropped(Rect box) const {
    Image part(box.width, box.height);
    // The negative offset moves the box's corner to 0, 0. Parts of the box outside this image stay
    // transparent.
    part.draw(*this, -box.x, -box.y);
    return part;
}

void Image::draw(const Image& other, int x, int y) {
    const Canvas context = canvas();
    cairo_set_source_surface(context.get(), surfaceOf(other).get(), x, y);
    cairo_paint(context.get());
}

void Image::makeGrey() {
    for (uint32_t& pixel : pixels) {
        // The weights add up to 256, so white stays 255 and, the colours being premultiplied, the
        // grey cannot exceed alpha. The multiplication below copies it into all three channels.
        const uint32_t luma = (77 * (pixel >> 16 & 255) + 150 * (pixel >> 8 & 255) + 29 * (pixel & 255)) >> 8;
        pixel = (pixel & 0xff000000) | luma * 0x010101;
    }
}

}  // namespace bake
