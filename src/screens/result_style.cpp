/*
 * Gives the result pop-ups two kinds of lettering: words in the configurable label font, and
 * figures in the display font with a thin rim. The row, caption and total helpers build on these
 * two and fix sizes, alignment and widths, so that callers choose little more than a height, a
 * text and a colour.
 */
#include "screens/result_style.h"

#include "screens/style.h"

namespace vex::results {
namespace {

// Room kept for a figure at the right end of a row; `addRowLabel` subtracts it too, so both change
// together.
constexpr float figureWidth = 52;
constexpr float figureRim = 1;  // yellow alone is faint on the green
constexpr Vec2 dividerSize{170, 5};

RetinaText& addFigure(Group& parent, Vec2 at, std::string figure, float size, Color color, Align align,
                      float maxWidth) {
    return parent.addAt<RetinaText>(at, RetinaTextParams{.text = std::move(figure),
                                                         .font = displayFont,
                                                         .size = size,
                                                         .textColor = color,
                                                         .align = align,
                                                         .emboss = 1,
                                                         .maxWidth = maxWidth,
                                                         .rim = figureRim});
}

}  // namespace

RetinaText& addWords(Game& game, Group& parent, Vec2 at, std::string text, float size, Color color,
                     Align align, float maxWidth) {
    return parent.addAt<RetinaText>(at, RetinaTextParams{.text = std::move(text),
                                                         .font = game.vars.labelFont,
                                                         .size = size,
                                                         .textColor = color,
                                                         .align = align,
                                                         .emboss = 1,
                                                         .maxWidth = maxWidth});
}

RetinaText& addRowLabel(Game& game, Group& parent, float left, float y, std::string_view key) {
    // The width ends 4 short of the figure's room. With `left` at -80 it is 108 - 52 - 4 + 80 =
    // 132, so the label stops at 52 and the figure's room begins at 56.
    return addWords(game, parent, {left, y}, game.translate(key), 13, labelColor, Align::left,
                    margin - figureWidth - 4 - left);
}

RetinaText& addRowFigure(Group& parent, float y, std::string figure, Color color) {
    return addFigure(parent, {margin, y}, std::move(figure), 14, color, Align::right, figureWidth);
}

RetinaText& addCaption(Game& game, Group& parent, float y, std::string_view key) {
    return addWords(game, parent, {0, y}, game.translate(key), 15, labelColor, Align::center, dividerSize.x);
}

// Offsets count from the caption's row: with `y` 39, the divider lies at 50 and the total at 65.
RetinaText& addTotal(Group& parent, float y, Amount total, Color color) {
    parent.addAt<Image>({0, y + 11}, uiImage("line.png"), dividerSize);
    return addFigure(parent, {0, y + 26}, std::to_string(total), 20, color, Align::center, dividerSize.x);
}

}  // namespace vex::results
