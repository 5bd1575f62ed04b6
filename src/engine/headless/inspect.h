#pragma once

#include <vector>

#include "engine/display/display_object.h"

// For tests and tools, which find their way by looking at the display tree.

namespace vex {

enum class Hidden { skip, include };

/// Every `T` in an object, itself included, in drawing order.
template <class T>
std::vector<T*> findAll(DisplayObject& object, Hidden hidden = Hidden::include) {
    std::vector<T*> found;
    const auto search = [&](const auto& self, DisplayObject& node) -> void {
        if (hidden == Hidden::skip && (!node.isVisible || node.alpha <= 0)) return;
        if (auto* match = dynamic_cast<T*>(&node)) found.push_back(match);
        if (const auto* group = dynamic_cast<Group*>(&node)) {
            for (const auto& child : group->children()) self(self, *child);
        }
    };
    search(search, object);
    return found;
}

/// Those of them that the player can see.
template <class T>
std::vector<T*> visible(DisplayObject& object) {
    return findAll<T>(object, Hidden::skip);
}

}  // namespace vex
