#pragma once

#include <array>
#include <optional>

#include "engine/base/geometry.h"
#include "engine/sdl/handles.h"

namespace vex {

/// A picture on a renderer.
struct Bitmap {
    TexturePtr texture;
    Vec2 size;
    bool isOpaque = false;

    std::size_t bytes() const { return texture ? 4 * static_cast<std::size_t>(size.x * size.y) : 0; }
};

/// Draws filtered, tinted pictures and flat colour through an SDL renderer, in the output's pixels. The GPU
/// places corners between pixels; the software renderer can only put them on the nearest one.
class Canvas {
public:
    explicit Canvas(RendererPtr renderer);

    Vec2 size() const;
    Bitmap upload(const SDL_Surface& picture);

    /// Blackens everything, and lifts the clip.
    void clear();
    void clip(const Rect& area);
    void draw(const Bitmap& bitmap, const Rect& source, const Rect& target, const Transform& transform,
              Color tint);
    void fill(const Rect& target, const Transform& transform, Color color);
    void present() { SDL_RenderPresent(renderer.get()); }

private:
    /// Top left, top right, bottom right and bottom left, as they were before the transform.
    using Quad = std::array<Vec2, 4>;

    void drawTriangles(SDL_Texture* texture, const Quad& corners, const Quad& texturePoints, Color color);
    void blit(const Bitmap& bitmap, const Rect& source, const Quad& corners, Color tint);

    RendererPtr renderer;
    bool isSoftware;
    Rect visible;
};

}  // namespace vex
