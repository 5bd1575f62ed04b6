#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/files.h"
#include "engine/base/geometry.h"

namespace vex {

/// A picture that the back-end which made it can draw. It must not outlive that back-end.
class Texture {
public:
    virtual ~Texture() = default;

    /// The size in the picture's own pixels; for a text, in the units of its font size.
    virtual Vec2 size() const = 0;
};

using TextureRef = std::shared_ptr<const Texture>;

struct TextStyle {
    std::string font;  ///< a name given to `Textures::aliasFont`, or a fontconfig pattern
    float size = 16;
    Align align = Align::center;  ///< of several lines among each other
    float wrapWidth = 0;          ///< lines break at blanks to stay inside this; 0 breaks only at "\n"
    float rim = 0;  ///< the width of a dark edge around the letters; it adds nothing to their measure
};

/// The drawing half of a back-end. All coordinates are content units: the back-end scales the content area
/// to its output, centres it and keeps the margins black.
class Graphics {
public:
    virtual ~Graphics() = default;

    /// Output pixels per content unit.
    virtual float pixelsPerUnit() const = 0;

    /// Throws a DataError that names the file if it is missing or no picture.
    virtual TextureRef loadImage(const Path& file) = 0;

    /// A plain SVG drawing of that size in units, made for the output's present density.
    virtual TextureRef renderSvg(const std::string& svg, Vec2 size) = 0;

    /// White lettering, to be tinted when drawn. Signs that the font lacks come from a fallback font.
    virtual TextureRef renderText(const std::string& text, const TextStyle& style) = 0;

    /// Whether every character of the text has a glyph in the font or its fallback.
    virtual bool hasGlyphs(const std::string& text, const std::string& font) = 0;

    /// Bytes held by all live textures.
    virtual std::size_t textureMemory() const = 0;

    /// Draws the `source` part of a texture into `target`, which `transform` takes to the screen.
    virtual void draw(const Texture& texture, const Rect& source, const Rect& target,
                      const Transform& transform, Color tint) = 0;
    virtual void fill(const Rect& target, const Transform& transform, Color color) = 0;

    /// Limits drawing to a part of the content area; nothing lifts the limit.
    virtual void setClip(const std::optional<Rect>& area) = 0;
};

}  // namespace vex
