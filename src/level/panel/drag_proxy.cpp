/*
 * Carries a power-up's icon along with one finger and reports each step of the drag to a drop
 * handler. Each touch moves the icon, then calls the handler, and the last one also calls
 * onRelease and starts the vanishing tween. The frogs' handler passes the touches on to the
 * holders on the battlefield.
 */
#include "level/panel/drag_proxy.h"

#include "actors/powerups/frog_holder.h"
#include "engine/display/shapes.h"
#include "engine/engine.h"

namespace vex {
namespace {

constexpr Vec2 iconSize{60, 60};
constexpr Millis vanishTime = 150ms;
constexpr float vanishScale = 2.5f;

}  // namespace

// The first touch is handled in here, so the drop handler runs before the constructor returns, and
// so does onRelease if that touch is already over.
DragProxy::DragProxy(Engine& engine, Record powerup, const TouchEvent& touch, DropHandler onDragDrop,
                     std::function<void(const DragProxy&)> onRelease)
    : Group(engine),
      config(std::move(powerup)),
      touchID(touch.id),
      onDragDrop(std::move(onDragDrop)),
      onRelease(std::move(onRelease)) {
    add<Image>(config.text("powerupImage"), iconSize);
    engine.touches.setFocus(*this, touchID);
    onTouch = [this](const TouchEvent& event) {
        if (event.id == touchID) handleTouch(event);
        return true;
    };
    // The move that pulls the icon out may be the only one of a quick drag.
    handleTouch(touch);
}

void DragProxy::handleTouch(const TouchEvent& touch) {
    position = touch.point;
    onDragDrop(*this, touch);
    if (!touch.isOver()) return;

    onTouch = nullptr;
    // The handler has seen the final touch by now, so the result read here no longer changes.
    onRelease(*this);
    tweenTo({.time = vanishTime,
             .easing = ease::outQuad,
             .xScale = vanishScale,
             .yScale = vanishScale,
             .alpha = 0,
             .onComplete = [this] { removeSelf(); }});
}

DropHandlerRef frogDropHandler(Battlefield& battlefield) {
    return std::make_shared<const DropHandler>([&battlefield](DragProxy& proxy, const TouchEvent& touch) {
        battlefield.apply<FrogHolder>([&](FrogHolder& holder) {
            holder.show();
            // The result is never set back to canceled, so one holder that accepts is enough,
            // whatever the others answer.
            if (holder.touch(touch, proxy.config)) proxy.result = DragProxy::Result::used;
            if (touch.isOver()) holder.hide();
        });
    });
}

}  // namespace vex
