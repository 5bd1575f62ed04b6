#pragma once

#include <map>
#include <tuple>

#include "engine/graphics.h"
#include "engine/sdl/canvas.h"
#include "engine/sdl/typesetter.h"

namespace vex {

/// The drawing of both back-ends. Lettering is only measured until it is drawn, at the size at which it
/// shows.
class SdlGraphics : public Graphics {
public:
    /// Draws nothing until a renderer is attached, and decodes a picture when it is first drawn.
    explicit SdlGraphics(Vec2 outputSize);

    /// Decodes a picture when it is loaded, so that drawing never waits for the disk.
    explicit SdlGraphics(RendererPtr renderer);

    void attach(RendererPtr renderer) { canvas.emplace(std::move(renderer)); }

    /// Fits the content area to the output as it is now, and blackens everything.
    void beginFrame();
    void endFrame() { canvas->present(); }

    /// The point of the content area at a place given in fractions of the output's width and height.
    Vec2 toContent(Vec2 fraction) const;

    float pixelsPerUnit() const override { return view.xAxis.x; }
    TextureRef loadImage(const Path& file) override;
    TextureRef renderSvg(const std::string& svg, Vec2 size) override;
    TextureRef renderText(const std::string& text, const TextStyle& style) override;
    bool hasGlyphs(const std::string& text, const std::string& font) override;
    std::size_t textureMemory() const override { return bytesHeld; }
    void draw(const Texture& texture, const Rect& source, const Rect& target, const Transform& transform,
              Color tint) override;
    void fill(const Rect& target, const Transform& transform, Color color) override;
    void setClip(const std::optional<Rect>& area) override;

private:
    class Drawable;
    class Picture;
    class Label;
    struct Wording;

    void fit(Vec2 size);
    std::shared_ptr<const Bitmap> upload(const SDL_Surface& picture);

    std::optional<Canvas> canvas;
    bool decodesAtOnce = false;
    Vec2 outputSize;
    Transform view;  // from content units to the output's pixels
    std::size_t bytesHeld = 0;
    Typesetter typesetter;

    // The texts of the present and the previous generation: what has not been asked for in either goes.
    using TextKey = std::tuple<std::string, std::string, float, Align, float, float>;
    std::map<TextKey, std::shared_ptr<Wording>> recentTexts;
    std::map<TextKey, std::shared_ptr<Wording>> olderTexts;
};

}  // namespace vex
