/*
 * Builds battlefield objects from records and groups them in layers. The constructor makes a
 * display object under the scene's root and sets its owner to the new object; that back link is
 * how layer, ownerOf and Layer::objects get from the display tree to objects. A layer keeps no
 * list of its own: membership is the display parent, and insert and remove change just that.
 * Removal goes through the scene, and timers and frame or pause subscriptions are tied to the
 * object's lifetime.
 */
#include "core/world/default_object.h"

#include <fmt/core.h>

#include "core/game.h"
#include "core/world/scene.h"
#include "engine/base/log.h"

namespace vex {
namespace {

DisplayObject& makeDisplayObject(Group& parent, const Record& params) {
    if (auto set = params.handle<SpriteSetRef>("spriteSet")) return parent.add<Sprite>(std::move(set));

    const Vec2 size{params.number("width", 100), params.number("height", 100)};
    if (params.has("filename")) {
        // One dimension alone is ignored, and the image is then given no size. A rectangle takes
        // 100 for the missing one.
        const bool sized = params.has("width") && params.has("height");
        return parent.add<Image>(params.text("filename"), sized ? std::optional(size) : std::nullopt);
    }
    if (params.flag("rect")) return parent.add<Rectangle>(size);
    return parent.add<Group>();
}

template <class T>
T& displayAs(const DefaultObject& object, const char* need) {
    if (auto* display = dynamic_cast<T*>(&object.displayObject)) return *display;
    throw DataError("the record of a " + object.className + " needs " + need);
}

}  // namespace

BodyDef readBodyDef(const Record& physicBody) {
    const Record filter = physicBody.record("filter");
    FixtureDef fixture{
        .radius = physicBody.number("radius"),
        .density = physicBody.number("density"),
        .friction = physicBody.number("friction"),
        .bounce = physicBody.number("bounce"),
        .isSensor = physicBody.flag("isSensor"),
        .category = static_cast<std::uint16_t>(filter.integer("categoryBits", 1)),
        .mask = static_cast<std::uint16_t>(filter.integer("maskBits", 0xffff)),
    };
    const Value::List& shape = physicBody.list("shape");
    // Numbers are taken in pairs as x and y. An odd last one is left out: five numbers give two
    // points. A pair with a non-number is skipped.
    for (std::size_t i = 0; i + 1 < shape.size(); i += 2) {
        const auto *x = shape[i].as<double>(), *y = shape[i + 1].as<double>();
        if (x && y) fixture.polygon.push_back({static_cast<float>(*x), static_cast<float>(*y)});
    }

    // A type other than the two names below means a dynamic body.
    const std::string type = physicBody.text("bodyType");
    return {.type = type == "static"      ? BodyType::fixed
                    : type == "kinematic" ? BodyType::kinematic
                                          : BodyType::dynamic,
            .isBullet = physicBody.flag("isBullet"),
            .fixtures = {fixture}};
}

std::string objectCalled(const Record& params) {
    const std::string className = excerpt(params.text("script", "DefaultObject"));
    if (params.text("name").empty())
        return fmt::format("{} {}", className.find_first_of("AEIOU") == 0 ? "an" : "a", className);
    return fmt::format("the {} \"{}\"", className, excerpt(params.text("name")));
}

DefaultObject::DefaultObject(Scene& scene, const Record& params)
    : scene(scene),
      game(scene.game),
      className(params.text("script", "DefaultObject")),
      name(params.text("name")),
      displayObject(makeDisplayObject(scene.root, params)) {
    displayObject.owner = this;
    displayObject.position = {params.number("x"), params.number("y")};
    displayObject.rotation = params.number("rotation");
    // The fallback is the scale the display object already has, so a record may set one axis
    // alone.
    displayObject.scale = {params.number("xScale", displayObject.scale.x),
                           params.number("yScale", displayObject.scale.y)};
    displayObject.alpha = params.number("alpha", 1);
    displayObject.isVisible = params.flag("isVisible", true);

    const Record physicBody = params.record("physicBody");
    if (physicBody.flag("enabled")) displayObject.addBody(readBodyDef(physicBody));
}

Layer* DefaultObject::layer() const {
    return displayObject.parent() ? ownerOf<Layer>(*displayObject.parent()) : nullptr;
}

void DefaultObject::removeSelf() {
    scene.RemoveObject(*this);
}

TimerHandle DefaultObject::setTimeout(Seconds time, Tickrun::Callback callback) {
    // The callback may be captured by reference because withTimerTold runs the lambda before it
    // returns.
    return withTimerTold([&] { return scene.timers.after(*this, time, std::move(callback)); });
}

TimerHandle DefaultObject::setInterval(Seconds time, Tickrun::Callback callback) {
    return withTimerTold([&] { return scene.timers.every(*this, time, std::move(callback)); });
}

TimerHandle DefaultObject::withTimerTold(const std::function<TimerHandle()>& set) const {
    try {
        return set();
    } catch (const ValueRefused& error) {
        // The engine's refusal, told with the object, as in "a timer of the Frog "x": time must be ...".
        throw DataError(fmt::format("a timer of {}: {}",
                                    objectCalled({{"script", className}, {"name", name}}), error.what()));
    }
}

// Switching on twice keeps the one subscription, so onFrame does not run twice a frame.
void DefaultObject::listenToFrames(bool on) {
    if (!on) {
        frames.cancel();
    } else if (!frames.isActive()) {
        frames = game.engine.enterFrame.connect(*this, [this](FrameEvent& frame) { onFrame(frame); });
    }
}

void DefaultObject::listenToPause(bool on) {
    if (!on) {
        pauses.cancel();
    } else if (!pauses.isActive()) {
        pauses = scene.addPauseListener(*this, *this);
    }
}

Group& DefaultObject::asGroup() const {
    return displayAs<Group>(*this, "to name no picture");
}

Sprite& DefaultObject::asSprite() const {
    return displayAs<Sprite>(*this, "a spriteSet");
}

void Layer::insert(DefaultObject& object) {
    // Without the check a repeated insert would bring the object to the top of its layer again.
    if (object.layer() != this) group().insert(object.displayObject);
}

void Layer::remove(DefaultObject& object) {
    if (object.layer() == this) scene.root.insert(object.displayObject);
}

void Layer::translate(Vec2 offset) {
    for (DefaultObject* object : objects()) object->displayObject.position += offset;
}

void Layer::destroy() {
    // objects() returns a separate list, so the loop holds although removal changes the group's
    // children. If one object's destroy removes another in the list, the pointer still holds, as
    // the scene keeps the memory, and the second removal does nothing.
    for (DefaultObject* object : objects()) object->removeSelf();
}

std::vector<DefaultObject*> Layer::objects() const {
    std::vector<DefaultObject*> found;
    for (const auto& child : group().children()) {
        // Children that stand for no object are skipped.
        if (DefaultObject* object = ownerOf(*child)) found.push_back(object);
    }
    return found;
}

}  // namespace vex
