/*
 * Draws pictures, lettering and plain areas on a canvas, in content units that `view` turns into
 * pixels. Each frame fits `view` to the output before anything is drawn. A texture knows its size
 * from the start but may get its pixels later: a picture when loaded or first drawn, a label when
 * drawn at a density that its raster does not suit. Labels of the same text and style share their
 * layout and latest raster. Bitmaps come from `upload`, which counts their bytes until they go, so
 * none may outlive the `SdlGraphics` that made it.
 */
#include "engine/sdl/sdl_graphics.h"

#include <functional>
#include <utility>

#include "engine/backend.h"
#include "engine/base/media_headers.h"
#include "engine/sdl/pictures.h"

namespace vex {
namespace {

constexpr std::size_t textsPerGeneration = 128;

/// Lettering larger than this, in pixels, is stretched: every GPU takes a texture of twice the size.
constexpr float largestLettering = 2048;

}  // namespace

/// Every texture that this class hands out.
class SdlGraphics::Drawable : public Texture {
public:
    virtual void draw(SdlGraphics& graphics, const Rect& source, const Rect& target,
                      const Transform& toPixels, Color tint) const = 0;
};

class SdlGraphics::Picture : public Drawable {
public:
    Picture(SdlGraphics& graphics, Vec2 extent, std::function<SurfacePtr()> makePixels)
        : extent(extent), makePixels(std::move(makePixels)) {
        if (graphics.decodesAtOnce) decode(graphics);
    }

    Vec2 size() const override { return extent; }

    void draw(SdlGraphics& graphics, const Rect& source, const Rect& target, const Transform& toPixels,
              Color tint) const override {
        if (!bitmap) decode(graphics);
        graphics.canvas->draw(*bitmap, source, target, toPixels, tint);
    }

private:
    void decode(SdlGraphics& graphics) const { bitmap = graphics.upload(*makePixels()); }

    Vec2 extent;
    std::function<SurfacePtr()> makePixels;
    mutable std::shared_ptr<const Bitmap> bitmap;
};

/// What all labels with the same text and style share.
struct SdlGraphics::Wording {
    // At density 0, before anything is rasterized, both tests fail for any positive `wanted`, so a
    // label's first draw fetches a raster.
    struct Raster {
        std::shared_ptr<const Bitmap> bitmap;
        Vec2 center;
        float density = 0;  // pixels to the unit

        bool isExactly(float wanted) const { return std::abs(density - wanted) <= wanted / 500; }
        // For a wanted density of 2, a raster from 1.8 to 4 will do.
        bool servesFor(float wanted) const { return density >= 0.9f * wanted && density <= 2 * wanted; }
    };

    TextLayout layout;
    Raster latest;
};

/// Lettering that stands still is drawn for its exact size and lies pixel on pixel. While it moves or grows
/// it glides between pixels, and makes do with the picture that it has for as long as that looks sharp.
class SdlGraphics::Label : public Drawable {
public:
    explicit Label(std::shared_ptr<Wording> wording) : wording(std::move(wording)) {}

    Vec2 size() const override { return wording->layout.size; }

    void draw(SdlGraphics& graphics, const Rect&, const Rect& target, const Transform& toPixels,
              Color tint) const override {
        if (wording->layout.runs.empty() || size().x <= 0 || !toPixels.isInvertible()) return;
        // A layout has its origin in its middle. This stretches it to the target's size and puts
        // that middle at the target's centre.
        const Transform place =
            toPixels *
            Transform{{target.width() / size().x, 0}, {0, target.height() / size().y}, target.center()};
        // The first draw counts as at rest. One label drawn at two places in turn counts as
        // moving.
        const bool atRest = !lastPlace || place == *lastPlace;
        lastPlace = place;

        // A text 1000 units wide gets a density of 2.048 at most here.
        const float density = std::min(std::max(place.xAxis.length(), place.yAxis.length()),
                                       largestLettering / std::max(size().x, size().y));
        if (atRest ? !raster.isExactly(density) : !raster.servesFor(density)) {
            // In motion the density is rounded up to a power of the square root of 2: 1.5 becomes
            // 2, which then serves from 1 to 2.22, so steady growth needs few new rasters.
            rasterize(graphics, atRest ? density : std::exp2(std::ceil(2 * std::log2(density)) / 2));
        }

        Transform placed = place * Transform{{1 / raster.density, 0}, {0, 1 / raster.density}, {}};
        // Only unturned, unmirrored lettering at its exact density can go pixel on pixel. Rounding
        // the origin is enough, as the raster's centre lies on whole pixels.
        if (atRest && raster.isExactly(place.xAxis.x) && raster.isExactly(place.yAxis.y) &&
            place.xAxis.y == 0) {
            placed = {.origin = {std::round(place.origin.x), std::round(place.origin.y)}};
        }
        const Vec2 pixels = raster.bitmap->size;
        graphics.canvas->draw(*raster.bitmap, Rect::at({}, pixels), Rect::at(-raster.center, pixels), placed,
                              tint);
    }

private:
    void rasterize(SdlGraphics& graphics, float density) const {
        // Another label may have drawn this density already. Each label keeps its own reference to
        // a bitmap, so replacing `latest` takes nothing from the others.
        if (!wording->latest.isExactly(density)) {
            const Typesetter::Lettering lettering = graphics.typesetter.rasterize(wording->layout, density);
            wording->latest = {graphics.upload(*lettering.picture), lettering.center, density};
        }
        raster = wording->latest;
    }

    std::shared_ptr<Wording> wording;
    mutable Wording::Raster raster;
    mutable std::optional<Transform> lastPlace;
};

SdlGraphics::SdlGraphics(Vec2 outputSize) {
    fit(outputSize);
}

SdlGraphics::SdlGraphics(RendererPtr renderer) : canvas(std::move(renderer)), decodesAtOnce(true) {
    fit(canvas->size());
}

void SdlGraphics::fit(Vec2 size) {
    outputSize = size;
    // The tighter direction sets the scale and the other gets the margins. Were the content 960 by
    // 640, an output of 1920 by 1080 would give a scale of 1.6875 and margins of 150 pixels left
    // and right.
    const float scale = std::min(size.x / contentSize.x, size.y / contentSize.y);
    const Vec2 margin = (size - contentSize * scale) / 2;
    view = {{scale, 0}, {0, scale}, {std::round(margin.x), std::round(margin.y)}};
}

void SdlGraphics::beginFrame() {
    fit(canvas->size());
    canvas->clear();
    setClip(std::nullopt);
}

Vec2 SdlGraphics::toContent(Vec2 fraction) const {
    return view.unapply({fraction.x * outputSize.x, fraction.y * outputSize.y});
}

TextureRef SdlGraphics::loadImage(const Path& file) {
    return std::make_shared<Picture>(*this, readPictureSize(file), [file] { return decodePicture(file); });
}

TextureRef SdlGraphics::renderSvg(const std::string& svg, Vec2 size) {
    // The scale is that of this moment, so `view` must be fitted by now. A later change of the
    // window only stretches these pixels.
    const Vec2 pixels{std::ceil(size.x * pixelsPerUnit()), std::ceil(size.y * pixelsPerUnit())};
    return std::make_shared<Picture>(*this, pixels, [svg, pixels] { return rasterizeSvg(svg, pixels); });
}

TextureRef SdlGraphics::renderText(const std::string& text, const TextStyle& style) {
    // The older generation is dropped here, but a label still in use keeps its wording alive.
    if (recentTexts.size() >= textsPerGeneration) olderTexts = std::exchange(recentTexts, {});
    const TextKey key{text, style.font, style.size, style.align, style.wrapWidth, style.rim};
    // A text asked for again moves back to the recent ones, so it is never in both maps. If it is
    // not among the older ones, the empty node inserts nothing.
    recentTexts.insert(olderTexts.extract(key));
    std::shared_ptr<Wording>& wording = recentTexts[key];
    // Null means a new text, or one whose layout threw last time and is now tried again.
    if (!wording) wording = std::make_shared<Wording>(Wording{typesetter.layOut(text, style)});
    return std::make_shared<Label>(wording);
}

bool SdlGraphics::hasGlyphs(const std::string& text, const std::string& font) {
    return typesetter.hasGlyphs(text, font);
}

std::shared_ptr<const Bitmap> SdlGraphics::upload(const SDL_Surface& picture) {
    const auto* bitmap = new Bitmap(canvas->upload(picture));
    bytesHeld += bitmap->bytes();
    return {bitmap, [this](const Bitmap* unused) {
                bytesHeld -= unused->bytes();
                delete unused;
            }};
}

void SdlGraphics::draw(const Texture& texture, const Rect& source, const Rect& target,
                       const Transform& transform, Color tint) {
    // The cast needs a texture made by this class. Without a canvas, nothing is decoded either.
    if (canvas) static_cast<const Drawable&>(texture).draw(*this, source, target, view * transform, tint);
}

void SdlGraphics::fill(const Rect& target, const Transform& transform, Color color) {
    if (canvas) canvas->fill(target, view * transform, color);
}

void SdlGraphics::setClip(const std::optional<Rect>& area) {
    if (!canvas) return;
    const Rect inside = area.value_or(contentArea).intersected(contentArea);
    canvas->clip(inside.width() > 0 && inside.height() > 0 ? view.apply(inside) : Rect{});
}

}  // namespace vex
