#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/time.h"

class b2Body;
class b2MouseJoint;

namespace vex {

class DisplayObject;
class Physics;

enum class BodyType { dynamic, fixed, kinematic };

/// What a body may be made of. Beyond these, a body's mass and inertia leave the range of the physics'
/// numbers, and a body of less density has no mass of its own: it is taken for 0, and no touch can take hold
/// of it.
namespace bodyLimits {
inline constexpr double smallestRadius = 0.1;
inline constexpr double largestExtent = 100'000;
inline constexpr double smallestDensity = 0.001;
}  // namespace bodyLimits

/// A circle about the body's origin, or a convex polygon of 3 to 8 corners. Two fixtures meet only if each
/// one's mask holds the other's category.
struct FixtureDef {
    float radius = 0;
    std::vector<Vec2> polygon;
    float density = 0;
    float friction = 0;
    float bounce = 0;
    bool isSensor = false;
    std::uint16_t category = 1;
    std::uint16_t mask = 0xffff;
};

/// Whether a fixture may have this polygon: 3 to 8 corners around some area, no longer all round than the
/// physics can hold. A body with any other polygon is refused with a DataError.
bool takesPolygon(const std::vector<Vec2>& corners);

struct BodyDef {
    BodyType type = BodyType::dynamic;
    bool isBullet = false;
    std::vector<FixtureDef> fixtures;
};

/// A contact that has begun or ended. Both partners are alive when it is delivered.
struct Collision {
    bool began;
    DisplayObject& other;
    int ownFixture;  ///< the index in `BodyDef::fixtures`
};

struct TouchJointDef {
    Vec2 grip;                      ///< the point of the screen at which the body is held
    std::optional<float> maxForce;  ///< in newtons; by default in proportion to the body's mass
    float frequency = 5;
    float dampingRatio = 0.7f;
};

/// The rigid body of a display object. Lengths are content units. Once the object has been removed, its body
/// has left the world and all operations do nothing.
class Body {
public:
    Body(Physics& physics, DisplayObject& object, const BodyDef& definition);
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body() { leaveWorld(); }

    /// Called after the step in which the contact changed, never during it.
    std::function<void(const Collision&)> onCollision;

    Vec2 velocity() const;
    void setVelocity(Vec2 unitsPerSecond);
    void setAngularVelocity(float degreesPerSecond);
    void setDamping(float linear, float angular);

    /// An impulse in newton-seconds, at a point of the screen.
    void applyImpulse(Vec2 impulse, Vec2 point);

    /// An inactive body stands still, keeping its velocity for later. Its contacts end, and begin again
    /// when it is active once more.
    bool isActive() const;
    void setActive(bool active);
    void setSensor(bool sensor);
    void setBullet(bool bullet);

    /// The spring by which a finger drags the body. There is one at most, and it goes with the body.
    void attachTouchJoint(const TouchJointDef& definition);
    void setTouchJointTarget(Vec2 point);
    void removeTouchJoint();
    bool hasTouchJoint() const { return joint != nullptr; }

    void leaveWorld();

private:
    friend class Physics;

    void followObject();
    void moveObject();

    Physics& physics;
    DisplayObject& object;
    b2Body* body;
    b2MouseJoint* joint = nullptr;
    std::size_t slot;  // in the list of bodies
    bool moves;
    // The pose on which the object and the body last agreed: any difference is the game's doing.
    Vec2 agreedPosition;
    float agreedRotation;
};

/// The world of rigid bodies, without gravity and without sleep.
class Physics {
public:
    static constexpr float unitsPerMetre = 30;

    Physics();
    ~Physics();

    int velocityIterations = 8;
    int positionIterations = 3;

    /// Moves on by one frame in equal steps, and delivers each step's contacts after it. A very long frame
    /// is cut short, so that a stall cannot feed itself.
    void advance(Seconds frameTime);

private:
    friend class Body;
    struct World;

    void deliverContacts();

    std::unique_ptr<World> world;
    std::vector<Body*> bodies;
};

}  // namespace vex
