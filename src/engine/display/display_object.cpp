/*
 * Implements the tree of drawable objects: ownership, placement, drawing and touch. Drawing passes
 * transform, alpha and clip down from parent to child, while a hit test carries the point down
 * into each object's own coordinates. Groups own their children, and moving one releases it from
 * its old group before the new one adopts it. Ending a life is separate from freeing memory, which
 * is handed to the engine.
 */
#include "engine/display/display_object.h"

#include "engine/base/log.h"
#include "engine/engine.h"

namespace vex {

DisplayObject::DisplayObject(Engine& engine) : engine(engine) {}

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
    // Children of an ended group have already ended with it and stay in its list.
    if (!group || !group->isValid()) return;
    endLife();
    engine.retire(group->release(*this));
}

void DisplayObject::endLife() {
    expire();
    owner = nullptr;
    if (rigidBody) rigidBody->leaveWorld();
}

void DisplayObject::toFront() {
    if (group) group->insert(*this);
}

void DisplayObject::toBack() {
    if (group) group->insert(*this, 0);
}

void DisplayObject::setReferencePoint(Vec2 anchorPoint) {
    const Rect bounds = localBounds();
    // For bounds from -20 with a width of 40, an anchor of 0 gives -20 and 0.5 gives 0.
    reference = {bounds.left + bounds.width() * anchorPoint.x, bounds.top + bounds.height() * anchorPoint.y};
}

Subscription DisplayObject::tweenTo(Tween tween) {
    return engine.tweens.to(*this, std::move(tween));
}

Subscription DisplayObject::tweenFrom(Tween tween) {
    return engine.tweens.from(*this, std::move(tween));
}

Body& DisplayObject::addBody(const BodyDef& definition) {
    if (rigidBody) throw DataError("an object cannot have a second body");
    rigidBody = std::make_unique<Body>(engine.physics, *this, definition);
    // The caller still gets a valid reference when the object has already ended, but the body
    // takes no part in the world.
    if (!isValid()) rigidBody->leaveWorld();
    return *rigidBody;
}

Transform DisplayObject::transform() const {
    const float angle = toRadians(rotation);
    const Vec2 facing = rotation == 0 ? Vec2{1, 0} : Vec2{std::cos(angle), std::sin(angle)};
    Transform result{facing * scale.x, Vec2{-facing.y, facing.x} * scale.y, position};
    // Shifts the origin so that the reference point lands on position. With position 100, scale 2
    // and reference 10, the origin is 80, and 80 + 2 * 10 is 100 again.
    result.origin = result.apply(-reference);
    return result;
}

Transform DisplayObject::contentTransform() const {
    return group ? group->contentTransform() * transform() : transform();
}

void DisplayObject::draw(Graphics& graphics, const DrawState& parentState) const {
    if (!isVisible || alpha <= 0) return;
    paint(graphics, {parentState.transform * transform(), parentState.alpha * alpha, parentState.clip});
}

bool DisplayObject::hitTest(Vec2 point, std::vector<DisplayObject*>& receivers) {
    if ((!isVisible || alpha <= 0) && !isHitTestable) return false;
    const Transform toParent = transform();
    // A scale of 0 has no inverse, so such an object cannot be hit.
    if (!toParent.isInvertible() || !hitTestLocal(toParent.unapply(point), receivers)) return false;
    // Children have added themselves by now, so they come before their group.
    if (onTouch) receivers.push_back(this);
    return true;
}

bool DisplayObject::hitTestLocal(Vec2 point, std::vector<DisplayObject*>&) {
    return localBounds().contains(point);
}

void Group::insert(DisplayObject& object, std::size_t index) {
    // The release comes first, so within one group the index counts places without the object
    // itself.
    if (object.isValid() && object.group) adopt(object.group->release(object), index);
}

void Group::removeChildren() {
    while (isValid() && !members.empty()) members.back()->removeSelf();
}

void Group::adopt(std::unique_ptr<DisplayObject> child, std::size_t index) {
    child->group = this;
    // A child that joins an ended group ends at once, which keeps live objects out of dead trees.
    if (!isValid()) child->endLife();
    members.insert(members.begin() + std::min(index, members.size()), std::move(child));
}

std::unique_ptr<DisplayObject> Group::release(DisplayObject& child) {
    // The child must be a member, as the search result is used unchecked.
    const auto slot = std::ranges::find(members, &child, &std::unique_ptr<DisplayObject>::get);
    std::unique_ptr<DisplayObject> released = std::move(*slot);
    members.erase(slot);
    child.group = nullptr;
    return released;
}

Rect Group::localBounds() const {
    std::optional<Rect> bounds;
    for (const auto& child : members) {
        const Rect own = child->localBounds();
        // An empty child would otherwise stretch the box to its position.
        if (own.size() == Vec2{}) continue;
        const Rect box = child->transform().apply(own);
        bounds = bounds ? bounds->united(box) : box;
    }
    return bounds.value_or(Rect{});
}

void Group::paint(Graphics& graphics, const DrawState& state) const {
    DrawState inner = state;
    if (mask) {
        const Rect area = state.transform.apply(*mask);
        inner.clip = state.clip ? state.clip->intersected(area) : area;
        // Nothing would show, and the clip in force has not been touched yet.
        if (inner.clip->width() <= 0 || inner.clip->height() <= 0) return;
        graphics.setClip(inner.clip);
    }
    for (const auto& child : members) child->draw(graphics, inner);
    // Gives the siblings drawn next their own clip back.
    if (mask) graphics.setClip(state.clip);
}

bool Group::hitTestLocal(Vec2 point, std::vector<DisplayObject*>& receivers) {
    if (mask && !mask->contains(point)) return false;
    bool hit = false;
    for (auto child = members.rbegin(); child != members.rend(); ++child) {
        // Visits the children front to back without stopping at a hit, so listeners underneath are
        // listed too.
        hit |= (*child)->hitTest(point, receivers);
    }
    return hit;
}

void Group::endLife() {
    // The group ends before its children, so a child's removeSelf finds it invalid and leaves the
    // list being walked alone.
    DisplayObject::endLife();
    for (const auto& child : members) child->endLife();
}

}  // namespace vex
