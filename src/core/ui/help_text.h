#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

// A help text is a small XML document in the string tables. Its root may have any name:
//
//     <HelpText>
//       <Line Font="..." Size="32" Align="left" TextColor="#333333">
//         <Position X="-44" Y="-90"/><Text>Tap it!</Text>
//       </Line>
//     </HelpText>
//
// It is laid out around the centre of its card, at twice the card's scale. Y is the middle of the line.

namespace vex {

/// The scale at which a help text fits its card.
inline constexpr float helpTextScale = 0.5f;

/// One `Line`. What it leaves out, or gives in an unreadable form, keeps the value below.
struct HelpLine {
    std::string text = "Text";
    std::string font = systemFont;
    float size = 40;  ///< nominal: the lettering is a little smaller
    Align align = Align::center;
    Color color = white;
    Vec2 position = contentCenter;
};

/// "#5f3201" as a colour. The "#" may be left out; a pair that is not hexadecimal gives 255.
Color hex2rgb(std::string_view text);

/// The lines in document order. Takes any text: one that is not well-formed has no lines.
std::vector<HelpLine> parseHelpText(std::string_view xml);

/// Adds the lines of a help key in the current language, as one group at scale 1. Put it at the centre of
/// the card and give it `helpTextScale`.
Group& createHelpText(Game& game, Group& parent, std::string_view key);

}  // namespace vex
