/*
 * Handles a frog's drag over one seat: the likeness is built on the first phase, brightened while
 * the finger is inside it, and cleared when the touch ends, which is when the frog may be made.
 */
#include "actors/powerups/frog_holder.h"

#include "actors/powerups/frog.h"
#include "engine/display/shapes.h"

namespace vex {
namespace {

constexpr Vec2 likenessSize{55, 53};
constexpr float offeredAlpha = 0.5f;
constexpr float aimedAtAlpha = 0.9f;

}  // namespace

FrogHolder::FrogHolder(Battlefield& field, const Record& params)
    : DefaultObject(field, params), field(field) {
    displayObject.reference = Frog::pivot;
    hide();
}

bool FrogHolder::touch(const TouchEvent& touch, const Record& config) {
    if (!isFree()) return false;
    Group& group = asGroup();
    if (group.children().empty()) group.add<Image>(config.text("frogImage"), likenessSize);
    const bool inside = group.contentBounds().contains(touch.point);
    group.alpha = inside ? aimedAtAlpha : offeredAlpha;
    if (!touch.isOver()) return false;

    // The likeness goes whatever the outcome, so the next drag can show another frog. A cancelled
    // touch, a drop outside or a full field seats nothing.
    group.removeChildren();
    if (touch.phase != TouchPhase::ended || !inside || !Frog::canUse(field)) return false;
    frog =
        scene.CreateObject(config.with({{"x", position().x}, {"y", position().y}, {"rotation", rotation()}}));
    return true;
}

}  // namespace vex
