/*
 * Lays out one line of text from picture frames and draws it. Setting the text computes glyph
 * centres and bounds once, and painting reuses them. Glyphs point into the shared charset's
 * frames, which the object keeps alive.
 */
#include "engine/display/bitmap_text.h"

namespace vex {

BitmapText::BitmapText(Engine& engine, std::shared_ptr<const Charset> charset, std::string text, Align align)
    : DisplayObject(engine), charset(std::move(charset)), align(align) {
    setText(std::move(text));
}

void BitmapText::setText(std::string text) {
    content = std::move(text);
    glyphs.clear();
    float pen = 0;
    float width = 0;
    for (const char character : content) {
        const std::size_t index = charset->characters.find(character);
        // Also false for a character that was not found, as npos exceeds any size.
        if (index < charset->frames.size()) {
            const float cell = charset->frames[index].fullSize.x * charset->scale;
            glyphs.push_back({&charset->frames[index], pen + cell / 2});
            // The width ends at the last glyph, without trailing spacing or spaces. Two cells of
            // 10 with spacing 2 have centres 5 and 17 and a width of 22.
            width = pen + cell;
            pen = width + charset->characterSpacing;
        } else if (character == ' ') {
            pen += charset->spaceWidth;
        }
    }

    float height = 0;
    // Taken over the whole font, so the height does not change with the text.
    for (const SheetFrame& frame : charset->frames)
        height = std::max(height, frame.fullSize.y * charset->scale);
    const float left = align == Align::left ? 0 : align == Align::center ? -width / 2 : -width;
    bounds = Rect::at({left, -height / 2}, {width, height});
}

void BitmapText::paint(Graphics& graphics, const DrawState& state) const {
    for (const Glyph& glyph : glyphs) {
        const Transform place{{charset->scale, 0}, {0, charset->scale}, {bounds.left + glyph.center, 0}};
        graphics.draw(*charset->texture, glyph.frame->source, glyph.frame->target(), state.transform * place,
                      white.faded(state.alpha));
    }
}

}  // namespace vex
