#pragma once

#include <string>

#include "engine/display/sprite.h"

namespace vex {

/// A font made of pictures: character i of `characters` is drawn with frame i.
struct Charset {
    TextureRef texture;
    std::vector<SheetFrame> frames;
    std::string characters;
    float spaceWidth = 0;
    float characterSpacing = 0;
    float scale = 1;
};

/// One line in a bitmap font. Its origin is the middle of its left edge, its centre or the middle of its
/// right edge, so it grows away from there. Characters that the font lacks are left out.
class BitmapText : public DisplayObject {
public:
    BitmapText(Engine& engine, std::shared_ptr<const Charset> charset, std::string text, Align align);

    const std::string& text() const { return content; }
    void setText(std::string text);

    Rect localBounds() const override { return bounds; }

private:
    struct Glyph {
        const SheetFrame* frame;
        float center;  // from the left edge
    };

    void paint(Graphics& graphics, const DrawState& state) const override;

    std::shared_ptr<const Charset> charset;
    Align align;
    std::string content;
    std::vector<Glyph> glyphs;
    Rect bounds;
};

}  // namespace vex
