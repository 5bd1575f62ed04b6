/*
 * Makes and paints pictures, filled rectangles and lettering. Textures are fetched or rendered
 * when an object is made or its text changes, so painting just hands over a finished texture. Each
 * paint stretches its source over the local bounds, applies the state's transform and fades the
 * colour by the state's alpha.
 */
#include "engine/display/shapes.h"

#include "engine/engine.h"

namespace vex {

Image::Image(Engine& engine, std::string_view file, std::optional<Vec2> size) : DisplayObject(engine) {
    Textures::Picture picture = engine.textures.loadBest(file);
    texture = std::move(picture.texture);
    extent = size.value_or(picture.naturalSize);
}

Image::Image(Engine& engine, TextureRef texture, Vec2 size)
    : DisplayObject(engine), texture(std::move(texture)), extent(size) {}

void Image::paint(Graphics& graphics, const DrawState& state) const {
    graphics.draw(*texture, Rect::at({}, texture->size()), localBounds(), state.transform,
                  tint.faded(state.alpha));
}

void Rectangle::paint(Graphics& graphics, const DrawState& state) const {
    graphics.fill(localBounds(), state.transform, color.faded(state.alpha));
}

// Members are initialised in the order the class declares them, so `content` and `textStyle` must
// stay declared before `texture`, which is rendered from them.
Text::Text(Engine& engine, std::string text, TextStyle style, Color color)
    : DisplayObject(engine),
      color(color),
      content(std::move(text)),
      textStyle(std::move(style)),
      texture(engine.textures.renderText(content, textStyle)) {}

void Text::setText(std::string text) {
    // An unchanged text keeps its texture and costs no new rendering.
    if (text == content) return;
    content = std::move(text);
    texture = engine.textures.renderText(content, textStyle);
}

void Text::paint(Graphics& graphics, const DrawState& state) const {
    if (content.empty()) return;
    graphics.draw(*texture, Rect::at({}, texture->size()), localBounds(), state.transform,
                  color.faded(state.alpha));
}

}  // namespace vex
