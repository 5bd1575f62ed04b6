/*
 * Turns the touches of one finger into page changes. While the finger moves, dragBy shifts the
 * slides with it; on release the current page is chosen, settle glides the slides to their restX,
 * and a tap reaches its item. setCurrent updates the page number and the dots but moves no slide,
 * so its callers see to that themselves.
 */
#include "screens/swipe_view.h"

#include "screens/style.h"

namespace vex {
namespace {

/// A finger that stays nearer than this to where it went down taps.
constexpr float tapSlack = 25;

/// A drag must be longer than this to turn the page.
constexpr float swipeDistance = 50;

constexpr Millis settlingTime = 600ms;
constexpr Vec2 dotSize{8, 8};

}  // namespace

SwipeView::SwipeView(Engine& engine, Vec2 touchArea, float dotSpacing)
    : Group(engine),
      slideRow(add<Group>()),
      dotRow(addAt<Group>({0, touchArea.y / 2 - 5})),
      dotSpacing(dotSpacing) {
    add<TouchArea>(touchArea).toBack();

    // On the view and not on the touch area, as an item may reach beyond that.
    onTouch = [this](const TouchEvent& touch) {
        handleTouch(touch);
        return true;
    };
}

void SwipeView::enlist(Group& view) {
    // Taken before the slide is added, so the first dot is at 0. With a spacing of 20, three dots
    // stand at 0, 20 and 40, and the row moves to -20 to stay centred.
    const Vec2 dotPlace{dotSpacing * slideCount(), 0};
    slides.push_back({.view = &view,
                      .dot = &dotRow.addAt<Image>(dotPlace, uiImage("page.png"), dotSize),
                      .activeDot = &dotRow.addAt<Image>(dotPlace, uiImage("page_act.png"), dotSize)});
    dotRow.position.x = -dotPlace.x / 2;
}

void SwipeView::jumpToImage(int number) {
    setCurrent(number);
    for (int n = 1; auto& each : slides) {
        // A glide still running would carry the slide away from its new place.
        each.motion.cancel();
        each.view->position.x = restX(n++);
    }
}

void SwipeView::slideTo(int number) {
    setCurrent(number);
    settle();
}

void SwipeView::select(SlideItem& item) {
    // While a finger is held, a further touch must not take over the selection.
    if (finger.isHeld()) return;
    deselect();
    selectedItem = item;
    item.highlight(true);
}

SlideItem* SwipeView::deselect() {
    SlideItem* item = std::exchange(selectedItem, {}).get();
    if (item) item->highlight(false);
    return item;
}

void SwipeView::handleTouch(const TouchEvent& touch) {
    if (finger.take(touch, this) || !finger.follow(touch)) return;
    const float drag = touch.point.x - touch.start.x;
    if (touch.isOver()) {
        release(drag);
    } else {
        dragBy(touch.point.x - touch.previous.x);
        // Once the finger has strayed this far the selection is gone for good, so coming back to
        // the start does not make it a tap.
        if (std::abs(drag) >= tapSlack) deselect();
    }
}

void SwipeView::dragBy(float distance) {
    for (int n = 1; auto& each : slides) {
        // Shifts each slide, but may leave the outgoing one its glide, so that it moves by both.
        if (n++ != outgoing || !letsOutgoingSlideGo()) each.motion.cancel();
        each.view->position.x += distance;
    }
}

// A drag of -60 turns to the next page, one of -30 glides back without a tap, and one of 10 is a
// tap. At the last page -60 changes nothing, because setCurrent limits the number, and outgoing
// becomes 0.
void SwipeView::release(float drag) {
    SlideItem* item = deselect();
    const int before = current;
    if (std::abs(drag) > swipeDistance) setCurrent(drag < 0 ? current + 1 : current - 1);
    outgoing = current == before ? 0 : before;
    settle();
    if (item && std::abs(drag) < tapSlack) item->onEvent();
}

void SwipeView::setCurrent(int number) {
    // With no slides this gives 1, whereas std::clamp would be undefined for an upper bound of 0.
    current = std::max(1, std::min(number, slideCount()));
    for (int n = 1; auto& each : slides) {
        each.activeDot->isVisible = n++ == current;
        each.dot->isVisible = !each.activeDot->isVisible;
    }
    onPageChanged();
}

void SwipeView::settle() {
    for (int n = 1; auto& each : slides) {
        each.motion.cancel();
        each.motion = each.view->tweenTo({.time = settlingTime, .easing = ease::outExpo, .x = restX(n++)});
    }
}

}  // namespace vex
