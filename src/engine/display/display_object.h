#pragma once

#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/lifetime.h"
#include "engine/display/touch.h"
#include "engine/display/tweens.h"

namespace vex {

class Body;
class Engine;
class Graphics;
class Group;
struct BodyDef;

/// Points of an object's bounds, as fractions of its width and height.
namespace anchor {
inline constexpr Vec2 topLeft{0, 0};
inline constexpr Vec2 topCenter{0.5f, 0};
inline constexpr Vec2 centerLeft{0, 0.5f};
inline constexpr Vec2 center{0.5f, 0.5f};
inline constexpr Vec2 centerRight{1, 0.5f};
inline constexpr Vec2 bottomLeft{0, 1};
inline constexpr Vec2 bottomCenter{0.5f, 1};
}  // namespace anchor

/// A node of the display tree, made by `Group::add` and owned by its group. `removeSelf` takes it off the
/// screen and ends its life at once, with its children, tweens and body; its memory stays until the end of
/// the frame, so the code that removed it can run to its end. Remember it for longer through a `Handle`.
class DisplayObject : public Lifetime {
public:
    explicit DisplayObject(Engine& engine);
    ~DisplayObject() override;

    Vec2 position;       ///< where the reference point lies in the parent
    float rotation = 0;  ///< degrees clockwise, about the reference point
    Vec2 scale{1, 1};
    Vec2 reference;  ///< in the object's own coordinates; pictures are centred on their origin
    float alpha = 1;
    bool isVisible = true;
    bool isHitTestable = false;  ///< takes touches even while it is hidden or transparent
    TouchHandler onTouch;

    /// The game's object that this stands for, if any: the way back from a collision partner.
    Lifetime* owner = nullptr;

    Engine& engine;

    Group* parent() const { return group; }
    void removeSelf();
    void toFront();
    void toBack();

    void setScale(float factor) { scale = {factor, factor}; }

    /// Puts the reference point at an `anchor` of the present bounds. The position stays; the picture shifts.
    void setReferencePoint(Vec2 anchorPoint);

    /// In the object's own coordinates, before its scale and rotation.
    virtual Rect localBounds() const = 0;
    Vec2 size() const { return localBounds().size(); }

    /// The box that the object takes up in its parent, and on the screen.
    Rect boundsInParent() const { return transform().apply(localBounds()); }
    Rect contentBounds() const { return contentTransform().apply(localBounds()); }

    Vec2 localToContent(Vec2 point) const { return contentTransform().apply(point); }
    Vec2 contentToLocal(Vec2 point) const { return contentTransform().unapply(point); }

    Subscription tweenTo(Tween tween);
    Subscription tweenFrom(Tween tween);

    /// Gives the object a rigid body, which follows its position and rotation and the other way round. The
    /// groups around such an object are expected to be neither moved, turned nor scaled.
    Body& addBody(const BodyDef& definition);
    Body* body() const { return rigidBody.get(); }

    /// Where and how a frame is being drawn.
    struct DrawState {
        Transform transform;
        float alpha = 1;
        std::optional<Rect> clip;
    };
    void draw(Graphics& graphics, const DrawState& parentState) const;

    /// Tells whether a point of the parent touches the object, and lists what listens there, front first.
    bool hitTest(Vec2 point, std::vector<DisplayObject*>& receivers);

protected:
    virtual void paint(Graphics& graphics, const DrawState& state) const = 0;
    virtual bool hitTestLocal(Vec2 point, std::vector<DisplayObject*>& receivers);
    virtual void endLife();

private:
    friend class Group;

    Transform transform() const;
    Transform contentTransform() const;

    Group* group = nullptr;
    std::unique_ptr<Body> rigidBody;
};

/// Draws its children in order, each over the ones before. Its bounds are those of all its children.
class Group : public DisplayObject {
public:
    using DisplayObject::DisplayObject;

    /// Only this part of the group, in its own coordinates, shows and takes touches.
    std::optional<Rect> mask;

    /// Makes a new child on top of the others. The engine is passed first to a constructor that wants it.
    template <class T, class... Args>
    T& add(Args&&... args) {
        std::unique_ptr<T> child;
        if constexpr (std::is_constructible_v<T, Engine&, Args...>) {
            child = std::make_unique<T>(engine, std::forward<Args>(args)...);
        } else {
            child = std::make_unique<T>(std::forward<Args>(args)...);
        }
        T& added = *child;
        adopt(std::move(child), members.size());
        return added;
    }

    /// `add`, at a position.
    template <class T, class... Args>
    T& addAt(Vec2 where, Args&&... args) {
        T& added = add<T>(std::forward<Args>(args)...);
        added.position = where;
        return added;
    }

    /// Moves an object here from its group: on top, or to a 0-based place in the drawing order.
    void insert(DisplayObject& object, std::size_t index = SIZE_MAX);

    /// Back to front. Adding, moving or removing a child invalidates the view.
    std::span<const std::unique_ptr<DisplayObject>> children() const { return members; }
    void removeChildren();

    Rect localBounds() const override;

protected:
    void paint(Graphics& graphics, const DrawState& state) const override;
    bool hitTestLocal(Vec2 point, std::vector<DisplayObject*>& receivers) override;
    void endLife() override;

private:
    friend class DisplayObject;

    void adopt(std::unique_ptr<DisplayObject> child, std::size_t index);
    std::unique_ptr<DisplayObject> release(DisplayObject& child);

    std::vector<std::unique_ptr<DisplayObject>> members;
};

}  // namespace vex
