#pragma once

#include "screens/swipe_view.h"

namespace vex {

/// A slide view as wide as the screen, in which the current slide's neighbours stay in sight.
class Carousel : public SwipeView {
public:
    /// `width` is the distance between the centres of two slides.
    Carousel(Engine& engine, float width, float height)
        : SwipeView(engine, {contentSize.x, height}, dotSpacing), width(width), height(height) {}

    /// Makes a new last slide, hanging from the view's top edge.
    template <class T, class... Args>
    T& append(Args&&... args) {
        T& added = addSlide<T>(std::forward<Args>(args)...);
        added.position.y = -height / 2 - added.localBounds().top;
        return added;
    }

private:
    static constexpr float dotSpacing = 15;

    float restX(int number) const override { return (number - getCurrentScreen()) * width; }

    const float width;
    const float height;
};

}  // namespace vex
