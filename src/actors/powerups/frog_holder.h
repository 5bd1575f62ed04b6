#pragma once

#include "actors/battlefield.h"

namespace vex {

/// One of the seats around the food. It shows only while a frog is being dragged, as a faint likeness of
/// that frog, and makes the frog if it is dropped there.
class FrogHolder : public DefaultObject {
public:
    FrogHolder(Battlefield& field, const Record& params);

    bool isFree() const { return !frog; }

    /// The middle of the likeness on the screen.
    Vec2 seat() const { return displayObject.localToContent({}); }

    void show() { displayObject.isVisible = isFree(); }
    void hide() { displayObject.isVisible = false; }

    /// One phase of the drag of the frog that `config` describes. Gives true if it has seated that frog.
    bool touch(const TouchEvent& touch, const Record& config);

private:
    Battlefield& field;
    Handle<DefaultObject> frog;
};

}  // namespace vex
