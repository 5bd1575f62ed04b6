#pragma once

#include "core/ui/widgets.h"

// The lettering of the three result pop-ups, in a sheet whose origin is its centre.

namespace vex::results {

inline constexpr Color labelColor{72, 36, 6};
inline constexpr Color scoreColor{255, 240, 90};
inline constexpr Color juiceColor{224, 255, 110};

/// Rows reach this far to either side of the centre.
inline constexpr float margin = 108;
inline constexpr float widestLine = 244;

/// Words in the label font; a text longer than `maxWidth` shrinks.
RetinaText& addWords(Game& game, Group& parent, Vec2 at, std::string text, float size, Color color,
                     Align align, float maxWidth);

/// The label at the left of a row, from `left` up to the row's figure.
RetinaText& addRowLabel(Game& game, Group& parent, float left, float y, std::string_view key);
RetinaText& addRowFigure(Group& parent, float y, std::string figure, Color color);

// A total stands under a divider, and its caption over that; `y` is the caption's.
RetinaText& addCaption(Game& game, Group& parent, float y, std::string_view key);
RetinaText& addTotal(Group& parent, float y, Amount total, Color color);

}  // namespace vex::results
