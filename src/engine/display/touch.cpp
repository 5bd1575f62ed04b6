/*
 * Keeps a record of each finger that is down and turns raw touches into events. Dispatching
 * updates the record first and then delivers the event to a list of receivers, stopping at the
 * first handler that returns true. Handlers may change the fingers or the display tree, so what
 * delivery needs is gathered before any of them runs.
 */
#include "engine/display/touch.h"

#include "engine/display/display_object.h"

namespace vex {

void Touches::setFocus(DisplayObject& object, TouchId id) {
    if (Finger* finger = find(id)) finger->focus = object;
}

void Touches::releaseFocus(TouchId id) {
    if (Finger* finger = find(id)) finger->focus = {};
}

void Touches::dispatch(TouchId id, TouchPhase phase, Vec2 point, Millis time) {
    if (phase == TouchPhase::began) {
        // A finger whose end got lost must not leave a button pressed.
        if (const Finger* stale = find(id)) dispatch(id, TouchPhase::cancelled, stale->point, time);
        // Checked after the stale entry is gone, or a finger going down again would be refused
        // because of itself.
        if (!multitouch && !fingers.empty()) return;
        fingers.push_back({id, point, point, {}});
    }
    Finger* finger = find(id);
    // Later events of a refused finger end here, as it has no entry.
    if (!finger) return;

    // The exchange stores the new point and yields the old one for `previous`.
    const TouchEvent event{id, phase, point, finger->start, time, std::exchange(finger->point, point)};
    DisplayObject* focus = finger->focus.get();
    // Erasing comes before delivery, so handlers find the finger up, and `cancelAll` comes to an
    // end. It invalidates `finger`, which is why the focus was read above.
    if (event.isOver()) std::erase_if(fingers, [id](const Finger& other) { return other.id == id; });
    deliver(event, focus);
}

void Touches::cancelAll(Millis time) {
    while (!fingers.empty()) dispatch(fingers.front().id, TouchPhase::cancelled, fingers.front().point, time);
}

Touches::Finger* Touches::find(TouchId id) {
    const auto found = std::ranges::find(fingers, id, &Finger::id);
    return found == fingers.end() ? nullptr : &*found;
}

void Touches::deliver(const TouchEvent& event, DisplayObject* focus) {
    // Removed objects keep their memory until the frame ends, so plain pointers are safe here.
    std::vector<DisplayObject*> receivers;
    for (DisplayObject* object = focus; object; object = object->parent()) receivers.push_back(object);
    if (!focus) root.hitTest(event.point, receivers);

    for (DisplayObject* receiver : receivers) {
        // An earlier handler may have removed this receiver.
        if (!receiver->isValid() || !receiver->onTouch) continue;
        const TouchHandler handler = receiver->onTouch;  // it may replace itself
        if (handler(event)) return;
    }
    if (!focus) screenWide.visitUntil([&](TouchHandler& handler, Subscription&) { return handler(event); });
}

}  // namespace vex
