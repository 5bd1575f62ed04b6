#pragma once

#include <optional>
#include <vector>

#include "engine/display/display_object.h"

namespace vex {

/// A column of icons that closes up when one leaves. It takes the icons over from wherever they were made.
class IconList : public Group {
public:
    IconList(Engine& engine, float itemOffsetY) : Group(engine), gap(itemOffsetY) {}

    /// Pushes the others down. Without a `place` for its centre, the item lies in the list's corner.
    void addOnTop(DisplayObject& item, bool animated, std::optional<Vec2> place = std::nullopt);

    /// Without a `place` for its centre, the item lies under the last one.
    void addOnBottom(DisplayObject& item, std::optional<Vec2> place = std::nullopt);

    /// Removes the item from the screen. One that is not in the list is left alone.
    void removeItem(DisplayObject& item, bool animated);

private:
    struct Row {
        Handle<DisplayObject> item;
        Vec2 size;
        float restY;  // where it will be once it has stopped sliding
        Subscription slide;
    };

    static void shift(Row& row, float distance, bool animated);

    float gap;
    std::vector<Row> rows;  // from the top
};

}  // namespace vex
