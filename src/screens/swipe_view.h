#pragma once

#include <vector>

#include "core/ui/touch_area.h"
#include "core/ui/widgets.h"

namespace vex {

/// Something on a slide that can be tapped. It shares its touches with the view, which tells a tap from a
/// drag.
class SlideItem : public Widget {
public:
    using Widget::Widget;

    virtual void highlight(bool on) = 0;
    virtual void onEvent() = 0;
};

/// What the slide views share: a row of slides that one finger swipes through, a slide at a time, and
/// the page dots under it. Slides are counted from 1, and the view's origin is its centre.
class SwipeView : public Group {
public:
    int getCurrentScreen() const { return current; }

    /// Shows a slide at once. A number beyond either end gives the slide at that end.
    void jumpToImage(int number);

    /// The same, but gliding as after a swipe.
    void slideTo(int number);

    /// For an item on which a touch has just begun: it stays highlighted for as long as that may be a tap.
    void select(SlideItem& item);

protected:
    SwipeView(Engine& engine, Vec2 touchArea, float dotSpacing);

    /// Makes a new last slide, with its dot. Jump to a slide once all are there.
    template <class T, class... Args>
    T& addSlide(Args&&... args) {
        T& slide = slideRow.add<T>(std::forward<Args>(args)...);
        enlist(slide);
        return slide;
    }

    int slideCount() const { return static_cast<int>(slides.size()); }
    Group& slide(int number) { return *slides[number - 1].view; }

    /// Where a slide belongs while the view is at rest.
    virtual float restX(int number) const = 0;

    /// The current slide has been set, maybe to the one that it was.
    virtual void onPageChanged() {}

    /// Whether a slide that a swipe has sent away goes on when a new drag stops the others.
    virtual bool letsOutgoingSlideGo() const { return false; }

private:
    struct Slide {
        Group* view;
        Image* dot;
        Image* activeDot;
        Subscription motion;
    };

    void enlist(Group& view);
    void handleTouch(const TouchEvent& touch);
    void dragBy(float distance);
    void release(float drag);
    SlideItem* deselect();
    void setCurrent(int number);
    void settle();

    Group& slideRow;
    Group& dotRow;
    const float dotSpacing;
    std::vector<Slide> slides;
    int current = 1;
    int outgoing = 0;  // the slide that the last release turned away from, if it did

    HeldFinger finger;
    Handle<SlideItem> selectedItem;
};

}  // namespace vex
