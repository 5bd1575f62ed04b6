#pragma once

#include <functional>
#include <string>

#include "core/record.h"
#include "core/world/tickrun.h"
#include "engine/base/log.h"
#include "engine/display/sprite.h"
#include "engine/physics/physics.h"

namespace vex {

class Game;
class Layer;
class Scene;
struct FrameEvent;

class PauseListener {
public:
    virtual void onPause() {}
    virtual void onResume() {}

protected:
    ~PauseListener() = default;
};

/// The body that a `physicBody` record describes: `bodyType`, `isBullet`, `isSensor`, `density`, `friction`,
/// `bounce`, a `radius` or a flat list `shape`, and a `filter` with `categoryBits` and `maskBits`.
BodyDef readBodyDef(const Record& physicBody);

/// "a SmallBug", or "the Spawner \"SmallBugSpawner\"" if the record names the object: what a message calls
/// the object that `params` describes.
std::string objectCalled(const Record& params);

/// Every thing on the battlefield: one display object, made and owned by a scene.
///
/// Its record chooses the display object by the first of `spriteSet`, `filename` (with `width` and `height`)
/// and `rect`, else an empty group; places it by `x`, `y`, `rotation`, `xScale`, `yScale`, `alpha` and
/// `isVisible`; and may give a `script` (its class name), `name`, `layer`, `properties` and `physicBody`.
///
/// `removeSelf` runs `destroy` and ends the object's life at once, with its timers and listeners. Its memory
/// and that of its display object stay until the end of the frame; remember it for longer through a `Handle`.
class DefaultObject : public Lifetime, public PauseListener {
public:
    DefaultObject(Scene& scene, const Record& params);

    /// The object that a display object, such as a collision partner, stands for; null if it is no `T`.
    template <class T = DefaultObject>
    static T* ownerOf(const DisplayObject& display) {
        return dynamic_cast<T*>(display.owner);
    }

    Scene& scene;
    Game& game;
    const std::string className;
    const std::string name;
    DisplayObject& displayObject;

    Vec2 position() const { return displayObject.position; }
    float rotation() const { return displayObject.rotation; }

    /// Null while the object lies directly under the scene's root.
    Layer* layer() const;

    /// Harmless if the object has gone already.
    void removeSelf();

    /// Timers in seconds of unpaused play.
    TimerHandle setTimeout(Seconds time, Tickrun::Callback callback);
    TimerHandle setInterval(Seconds time, Tickrun::Callback callback);

protected:
    /// The object is being removed: undo here what it has done to others. It is still valid, but class-wide
    /// calls no longer reach it. An override ends by calling its base's.
    virtual void destroy() {}

    /// Called every frame, also while the scene is paused, for as long as the object listens.
    virtual void onFrame(const FrameEvent&) {}
    void listenToFrames(bool on);

    /// Registers the object for the scene's `onPause` and `onResume`.
    void listenToPause(bool on);

    // The display object as what the record made it; anything else throws a DataError.
    Group& asGroup() const;
    Sprite& asSprite() const;

private:
    friend class Scene;

    /// Sets a timer, telling a time that the engine refuses with this object.
    TimerHandle withTimerTold(const std::function<TimerHandle()>& set) const;

    Subscription frames;
    Subscription pauses;
    bool leaving = false;
};

/// Gathers objects in one display group, so that the order of the layers is the order on screen.
class Layer : public DefaultObject {
public:
    using DefaultObject::DefaultObject;

    Group& group() const { return asGroup(); }

    /// Moves an object here, on top, unless it is here already.
    void insert(DefaultObject& object);

    /// Moves an object of this layer to the top of the scene's root.
    void remove(DefaultObject& object);

    /// Moves every object of the layer; the layer itself stays.
    void translate(Vec2 offset);

private:
    void destroy() override;
    std::vector<DefaultObject*> objects() const;
};

}  // namespace vex
