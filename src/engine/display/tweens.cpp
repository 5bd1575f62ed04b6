/*
 * Animates up to six numbers of a display object. The helpers list properties, goals and values in
 * one shared order, so that an index means the same property in all of them. New tweens are filed
 * in a subscription list, and each update sets every due tween's properties from its origin, goal
 * and eased time.
 */
#include "engine/display/tweens.h"

#include "engine/display/display_object.h"

namespace vex {
namespace {

// The order must match `goalsOf`, and the length must equal `propertyCount`.
auto propertiesOf(DisplayObject& object) {
    return std::array{&object.position.x, &object.position.y, &object.rotation,
                      &object.scale.x,    &object.scale.y,    &object.alpha};
}

auto goalsOf(Tween& tween) {
    return std::array{&tween.x, &tween.y, &tween.rotation, &tween.xScale, &tween.yScale, &tween.alpha};
}

auto valuesOf(DisplayObject& object) {
    return std::apply([](auto*... property) { return std::array{*property...}; }, propertiesOf(object));
}

}  // namespace

Subscription Tweens::to(DisplayObject& target, Tween tween) {
    const Millis start = now + tween.delay;
    Running entry{&target, std::move(tween), start, std::nullopt};
    // A delayed tween takes its origin in `update` instead, and so starts from wherever the object
    // is by then.
    if (start <= now) entry.origin = valuesOf(target);
    return running.add(target, std::move(entry));
}

Subscription Tweens::from(DisplayObject& target, Tween tween) {
    const auto properties = propertiesOf(target);
    const auto goals = goalsOf(tween);
    for (std::size_t i = 0; i < propertyCount; ++i) {
        // An object at x = 100 with a tween from x = 20 jumps to 20 at once, even before a delay,
        // and 100 becomes the goal.
        if (*goals[i]) std::swap(*properties[i], **goals[i]);
    }
    return to(target, std::move(tween));
}

void Tweens::update() {
    running.visit([this](Running& entry, Subscription& subscription) {
        if (now < entry.start) return;
        if (!entry.origin) entry.origin = valuesOf(*entry.target);

        const Millis elapsed = now - entry.start;
        // A tween with no time is finished at its first update, so the division below never sees a
        // zero.
        const bool finished = elapsed >= entry.tween.time;
        const float covered =
            finished ? 1 : entry.tween.easing(static_cast<float>(elapsed / entry.tween.time));
        const auto properties = propertiesOf(*entry.target);
        const auto goals = goalsOf(entry.tween);
        for (std::size_t i = 0; i < propertyCount; ++i) {
            // From 10 to 30 with 0.25 covered gives 15. At the end `covered` is exactly 1,
            // whatever the easing returns.
            if (*goals[i]) *properties[i] = std::lerp((*entry.origin)[i], **goals[i], covered);
        }

        if (!finished) return;
        // Cancelled first, so the callback finds the tween over and the goals reached.
        subscription.cancel();
        if (entry.tween.onComplete) entry.tween.onComplete();
    });
}

}  // namespace vex
