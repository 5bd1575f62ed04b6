/*
 * Turns a finger's stroke into cuts, swishing sounds and fading marks. Each touch event is handled
 * against `fingerPoint`, the end of the previous one, so that field is updated last. Marks run on
 * their own timer and span several events.
 */
#include "actors/powerups/power_catana.h"

#include "core/utils.h"
#include "engine/display/shapes.h"

namespace vex {
namespace {

constexpr Vec2 markSize{49, 7};
constexpr Seconds markPeriod{0.1};

/// Less than the width of the smallest bug.
constexpr float cutSpacing = 4;

}  // namespace

PowerCatana::PowerCatana(Battlefield& field, const Record& config)
    : PowerHitModifier(field, config),
      minTimeBetweenSlashes(properties.number("minTimeBetweenSlashes", 150)),
      minDistanceForSlashSound(properties.number("minDistanceForSlashSound", 50)) {}

bool PowerCatana::onTouch(const TouchEvent& touch) {
    const bool wasInUse = followsFinger();
    if (!wasInUse) {
        if (touch.isOver()) return false;
        takeUp(touch);
    }
    if (touch.phase == TouchPhase::moved || touch.phase == TouchPhase::ended) {
        cutAlong(touch, wasInUse);
        swish(touch);
    }
    if (!markTimer.isActive()) {
        // Taken before `fingerPoint` moves on, so the mark includes the present event's stretch.
        markStart = fingerPoint;
        markTimer = setTimeout(markPeriod, [this] { drawMark(); });
    }
    fingerPoint = touch.point;
    return false;
}

void PowerCatana::takeUp(const TouchEvent& touch) {
    follow(touch.id);
    field.bladeInUse = true;
    // A stroke that began on a bug reaches us only with its first move.
    fingerPoint = strokeStart = touch.previous;
}

/// A quick finger skips whole bugs between two events: they get the touch that they have missed.
void PowerCatana::cutAlong(const TouchEvent& touch, bool endIsCut) {
    const Vec2 way = touch.point - fingerPoint;
    // A way of 10 gives 3 steps, so 4 points about 3.3 apart. At least one step avoids dividing by
    // zero when the finger has not moved.
    const int steps = std::max(1, static_cast<int>(std::ceil(way.length() / cutSpacing)));

    std::vector<DisplayObject*> met;
    // Objects under either end count as met and get no extra touch. On the event that takes up the
    // blade they are not exempt.
    if (endIsCut) {
        scene.root.hitTest(fingerPoint, met);
        scene.root.hitTest(touch.point, met);
    }
    TouchEvent cut = touch;
    cut.phase = TouchPhase::moved;
    std::vector<DisplayObject*> here;
    for (int step = 0; step <= steps; ++step) {
        cut.point = fingerPoint + way * (static_cast<float>(step) / steps);
        if (!contentArea.contains(cut.point)) continue;
        here.clear();
        scene.root.hitTest(cut.point, here);
        for (DisplayObject* object : here) {
            // An earlier touch in this loop may have removed the object, and neighbouring points
            // often hit the same one.
            if (!object->isValid() || std::ranges::find(met, object) != met.end()) continue;
            met.push_back(object);
            object->onTouch(cut);
        }
    }
}

void PowerCatana::swish(const TouchEvent& touch) {
    // Events with the same time count as one stretch; a new time starts measuring from the
    // previous point. With the default of 50, a stretch of exactly 50 stays silent.
    if (std::exchange(strokeTime, touch.time) != touch.time) strokeStart = fingerPoint;
    if (touch.time < silentUntil || (touch.point - strokeStart).length() <= minDistanceForSlashSound) return;

    const Value::List& sounds = properties.list("slashSounds");
    if (!sounds.empty()) game.playSound(game.engine.random.pick(sounds).handle<SoundRef>());
    silentUntil = touch.time + minTimeBetweenSlashes;
}

void PowerCatana::drawMark() {
    // The call may come from onFingerGone() ahead of the timer, which must not fire afterwards.
    // The next touch sets a new one.
    markTimer.cancel();
    const Vec2 way = fingerPoint - std::exchange(markStart, fingerPoint);
    auto* layer = properties.handle<Layer*>("slashLayer");
    if (way == Vec2{} || !layer) return;

    Image& mark = layer->group().addAt<Image>(fingerPoint - way, properties.text("slashFilename"), markSize);
    mark.setReferencePoint(anchor::centerLeft);
    // The picture is anchored at its left end, where the stretch began, and scaled to reach the
    // finger: a way of 98 gives 98 / 49 = 2.
    mark.scale.x = way.length() / markSize.x;
    mark.rotation = utils::vec2deg(way);
    mark.tweenTo({.time = Millis{properties.number("disappearTime")}, .alpha = 0, .onComplete = [&mark] {
                      mark.removeSelf();
                  }});
}

void PowerCatana::onFingerGone() {
    drawMark();
    field.bladeInUse = false;
}

void PowerCatana::destroy() {
    // The power-up can end in mid-stroke, so the flag is cleared here as well.
    field.bladeInUse = false;
    PowerHitModifier::destroy();
}

}  // namespace vex
