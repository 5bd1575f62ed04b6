#pragma once

#include <string>
#include <string_view>

#include "engine/display/display_object.h"
#include "engine/graphics.h"

namespace vex {

/// A picture, centred on its origin. It comes from the file's "@2x" twin where the screen calls for that.
class Image : public DisplayObject {
public:
    /// Stretched to `size` units, or at the low-resolution file's size in pixels if none is given.
    Image(Engine& engine, std::string_view file, std::optional<Vec2> size = std::nullopt);
    Image(Engine& engine, TextureRef texture, Vec2 size);

    Color tint = white;

    Rect localBounds() const override { return Rect::centered(extent); }

private:
    void paint(Graphics& graphics, const DrawState& state) const override;

    TextureRef texture;
    Vec2 extent;
};

/// A filled rectangle, centred on its origin.
class Rectangle : public DisplayObject {
public:
    Rectangle(Engine& engine, Vec2 size, Color color = white)
        : DisplayObject(engine), extent(size), color(color) {}

    Vec2 extent;
    Color color;

    Rect localBounds() const override { return Rect::centered(extent); }

private:
    void paint(Graphics& graphics, const DrawState& state) const override;
};

/// Lettering in one font and colour, centred on its origin.
class Text : public DisplayObject {
public:
    Text(Engine& engine, std::string text, TextStyle style, Color color = white);

    Color color;

    const std::string& text() const { return content; }
    const TextStyle& style() const { return textStyle; }
    void setText(std::string text);

    Rect localBounds() const override { return Rect::centered(texture->size()); }

private:
    void paint(Graphics& graphics, const DrawState& state) const override;

    std::string content;
    TextStyle textStyle;
    TextureRef texture;
};

}  // namespace vex
