/*
 * Draws bitmaps and flat colour through an SDL renderer, by one of two routes. A GPU gets two
 * triangles per box, with corners between pixels; the software renderer gets whole-pixel
 * rectangles that it copies, stretches and turns. Both start from the four transformed corners of
 * the target and skip what lies outside the visible area. That area has to match SDL's clip, so
 * clear and clip set the two together.
 */
#include "engine/sdl/canvas.h"

#include "engine/sdl/pictures.h"

namespace vex {
namespace {

// The order of the corners matters: drawTriangles and blit rely on it to find the diagonal and the
// sides.
std::array<Vec2, 4> cornersOf(const Rect& box, const Transform& transform = {}) {
    return {transform.apply(Vec2{box.left, box.top}), transform.apply(Vec2{box.right, box.top}),
            transform.apply(Vec2{box.right, box.bottom}), transform.apply(Vec2{box.left, box.bottom})};
}

Rect boundsOf(const std::array<Vec2, 4>& corners) {
    // Starts from a corner rather than an empty box at the origin, which would stretch the bounds
    // to there.
    Rect bounds = Rect::at(corners[0], {});
    for (const Vec2 corner : corners) bounds = bounds.united(Rect::at(corner, {}));
    return bounds;
}

bool hasArea(const Rect& box) {
    return box.width() > 0 && box.height() > 0;
}

/// Rounds each edge by itself, so that boxes which meet still do.
SDL_Rect toPixels(const Rect& box) {
    // The small addition lifts edges that rounding errors left just below a half, and sends halves
    // upwards on both sides of zero: 0.5 becomes 1 and -0.5 becomes 0. Boxes from 0 to 10.5 and
    // from 10.5 to 20 get widths of 11 and 9, without a gap.
    const auto nearest = [](float edge) { return static_cast<int>(std::lround(edge + 1.0f / 256)); };
    const int left = nearest(box.left);
    const int top = nearest(box.top);
    return {left, top, nearest(box.right) - left, nearest(box.bottom) - top};
}

// True for a picture at its own size, neither turned nor mirrored, whose top left corner is on a
// whole pixel. Filtering then samples the centres of pixels and reaches no neighbour.
bool liesPixelOnPixel(const Rect& source, const std::array<Vec2, 4>& corners) {
    return corners[2] - corners[0] == source.size() && corners[0].y == corners[1].y &&
           corners[0] == Vec2{std::floor(corners[0].x), std::floor(corners[0].y)};
}

/// Filtering reads up to half a pixel beyond a cell's edge, which in a sheet belongs to its neighbour.
Rect clearOfNeighbours(const Rect& cell, Vec2 sheet) {
    // In a sheet 256 wide, a cell from 0 to 64 is read from 0 to 63.5, since the sheet's own
    // border has no neighbour. A cell one pixel wide between two others shrinks to the centre of
    // its pixel.
    const auto inset = [](bool hasNeighbour) { return hasNeighbour ? 0.5f : 0; };
    return {cell.left + inset(cell.left > 0), cell.top + inset(cell.top > 0),
            cell.right - inset(cell.right < sheet.x), cell.bottom - inset(cell.bottom < sheet.y)};
}

}  // namespace

Canvas::Canvas(RendererPtr madeRenderer) : renderer(std::move(madeRenderer)) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer.get(), &info) != 0) failTo("start drawing");
    isSoftware = info.flags & SDL_RENDERER_SOFTWARE;
    // Applies to flat colour, without which a translucent fill would overwrite what is below.
    // Textures carry blend modes of their own.
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
}

Vec2 Canvas::size() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// The pixels are copied as they are, so the surface must already be in the ARGB8888 format that
// makeSurface uses.
Bitmap Canvas::upload(const SDL_Surface& picture) {
    TexturePtr texture(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         picture.w, picture.h));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, picture.pixels, picture.pitch) != 0) {
        failTo("make a texture");
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return {std::move(texture),
            {static_cast<float>(picture.w), static_cast<float>(picture.h)},
            isOpaque(picture)};
}

void Canvas::clear() {
    // The size is asked for anew, so a resized output counts from the next clear.
    visible = Rect::at({}, size());
    SDL_RenderSetClipRect(renderer.get(), nullptr);
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
}

// Replaces the previous clip instead of narrowing it.
void Canvas::clip(const Rect& area) {
    const SDL_Rect pixels = toPixels(area);
    // SDL takes an empty rectangle for no limit at all.
    visible = SDL_RectEmpty(&pixels) ? Rect{} : area;
    SDL_RenderSetClipRect(renderer.get(), &pixels);
}

void Canvas::draw(const Bitmap& bitmap, const Rect& source, const Rect& target, const Transform& transform,
                  Color tint) {
    const Quad corners = cornersOf(target, transform);
    if (!hasArea(source) || !hasArea(boundsOf(corners).intersected(visible))) return;
    if (bitmap.isOpaque) {
        const bool covers = tint.a == 255 && transform.xAxis.y == 0;
        // The mode stays with the texture, so it is set both ways: a bitmap drawn solid and then
        // at half alpha has to return to blending.
        SDL_SetTextureBlendMode(bitmap.texture.get(), covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    if (isSoftware) return blit(bitmap, source, corners, tint);

    // Insetting a picture that needs no scaling would stretch it slightly and blur it.
    const Rect read = liesPixelOnPixel(source, corners) ? source : clearOfNeighbours(source, bitmap.size);
    // SDL wants texture points as fractions of the texture: pixel 64 of 256 becomes 0.25.
    const Transform toFractions{{1 / bitmap.size.x, 0}, {0, 1 / bitmap.size.y}, {}};
    drawTriangles(bitmap.texture.get(), corners, cornersOf(read, toFractions), tint);
}

void Canvas::fill(const Rect& target, const Transform& transform, Color color) {
    const Quad corners = cornersOf(target, transform);
    const Rect shown = boundsOf(corners).intersected(visible);
    if (!hasArea(shown)) return;
    // The bounds of a turned box are larger than the box, so its real corners are drawn and SDL's
    // clip cuts them. An upright box equals its bounds and can be cut here.
    if (transform.xAxis.y != 0 || transform.yAxis.x != 0) return drawTriangles(nullptr, corners, {}, color);
    if (!isSoftware) return drawTriangles(nullptr, cornersOf(shown), {}, color);

    const SDL_Rect pixels = toPixels(shown);
    SDL_SetRenderDrawColor(renderer.get(), color.r, color.g, color.b, color.a);
    // A box from 10.1 to 10.4 rounds to no pixels at all.
    if (!SDL_RectEmpty(&pixels)) SDL_RenderFillRect(renderer.get(), &pixels);
}

void Canvas::drawTriangles(SDL_Texture* texture, const Quad& corners, const Quad& texturePoints,
                           Color color) {
    // Two triangles that share the diagonal from top left to bottom right.
    static constexpr Uint8 order[] = {0, 1, 2, 0, 2, 3};
    const SDL_Color shade{color.r, color.g, color.b, color.a};
    const SDL_Color shades[] = {shade, shade, shade, shade};
    // SDL steps through the corners by the size of a Vec2 and reads two floats at each, so y must
    // directly follow x in it.
    SDL_RenderGeometryRaw(renderer.get(), texture, &corners[0].x, sizeof(Vec2), shades, sizeof shade,
                          &texturePoints[0].x, sizeof(Vec2), 4, order, 6, sizeof order[0]);
}

// The software renderer does not filter triangles, only rectangles that it stretches, mirrors and turns.
void Canvas::blit(const Bitmap& bitmap, const Rect& source, const Quad& corners, Color tint) {
    const Vec2 across = corners[1] - corners[0];
    const Vec2 down = corners[3] - corners[0];
    // SDL turns the rectangle about its centre, so the unturned one is placed around the middle of
    // the diagonal.
    const Rect upright = Rect::centered({across.length(), down.length()}, (corners[0] + corners[2]) / 2);
    const SDL_Rect from = toPixels(source);
    const SDL_Rect to = toPixels(upright);
    if (SDL_RectEmpty(&to)) return;

    // Tints also stay with the texture and are set for each copy.
    SDL_SetTextureColorMod(bitmap.texture.get(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(bitmap.texture.get(), tint.a);
    // A negative cross product means that the picture is mirrored. One kind of flip is enough: a
    // picture mirrored left to right has its top edge pointing left, which gives a turn of 180
    // degrees, and that with a vertical flip is the same picture.
    SDL_RenderCopyEx(renderer.get(), bitmap.texture.get(), &from, &to,
                     toDegrees(std::atan2(across.y, across.x)), nullptr,
                     across.cross(down) < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

}  // namespace vex
