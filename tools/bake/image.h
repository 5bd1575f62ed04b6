#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace bake {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rect&) const = default;
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Canvas = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

/// Pixels in cairo's own form: premultiplied ARGB, row by row.
struct Image {
    Image() = default;
    Image(int width, int height) : width(width), height(height), pixels(size_t(width) * height) {}

    uint32_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }

    /// A cairo context that draws into these pixels; it must not outlive the image.
    Canvas canvas();

    /// The smallest rectangle that holds everything visible and one clear pixel around it.
    Rect visibleBox() const;

    /// Makes the outermost pixels transparent and returns the highest alpha that they had.
    int clearEdge();

    Image cropped(Rect box) const;

    /// Draws `other` over this image, with its top-left corner at x, y.
    void draw(const Image& other, int x, int y);

    void makeGrey();

    bool operator==(const Image&) const = default;

    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

}  // namespace bake
