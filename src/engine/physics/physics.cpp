/*
 * Couples display objects to a Box2D world, which counts in metres where the game counts in
 * content units. A frame is cut into steps. In each, poses that the game has changed go to the
 * bodies, Box2D moves them, the new poses go back to the objects, and then the queued contacts
 * reach the collision handlers. An agreed pose, kept per body, tells a move by the game from one
 * by the physics. A body enters itself in the list of its Physics, so it has to leave before that
 * Physics is destroyed.
 */
#include "engine/physics/physics.h"

#include <box2d/box2d.h>
#include <fmt/core.h>

#include "engine/base/log.h"
#include "engine/display/display_object.h"

namespace vex {
namespace {

// With mostSteps, this limits a frame to 10 * 0.02 = 0.2 simulated seconds.
constexpr Seconds longestStep{1.0 / 50};
constexpr int mostSteps = 10;
constexpr float gripForcePerKilogram = 1000;

// Narrowed to float like the values they are compared with, so that a radius given as 0.1 meets
// the limit instead of missing it by a rounding error.
constexpr auto smallestRadius = static_cast<float>(bodyLimits::smallestRadius);
constexpr auto largestExtent = static_cast<float>(bodyLimits::largestExtent);
constexpr auto smallestDensity = static_cast<float>(bodyLimits::smallestDensity);

b2Vec2 toMetres(Vec2 units) {
    return {units.x / Physics::unitsPerMetre, units.y / Physics::unitsPerMetre};
}

Vec2 toUnits(b2Vec2 metres) {
    return Vec2{metres.x, metres.y} * Physics::unitsPerMetre;
}

b2BodyType toBox2d(BodyType type) {
    switch (type) {
        case BodyType::fixed: return b2_staticBody;
        case BodyType::kinematic: return b2_kinematicBody;
        case BodyType::dynamic: break;
    }
    return b2_dynamicBody;
}

/// Box2D aborts on a polygon without an inside, and shapes come from files that people edit.
void checkShape(const FixtureDef& fixture) {
    if (!fixture.polygon.empty()) {
        if (!takesPolygon(fixture.polygon))
            throw ValueRefused(
                fmt::format("a body's polygon needs 3 to {} corners around some area, and an "
                            "outline of at most {}",
                            b2_maxPolygonVertices, bodyLimits::largestExtent));
        return;
    }
    // The negated form also refuses a radius that is not a number, for which both comparisons are
    // false.
    if (!(fixture.radius >= smallestRadius && fixture.radius <= largestExtent))
        throw ValueRefused(fmt::format("a body needs a radius from {} to {}", bodyLimits::smallestRadius,
                                       bodyLimits::largestExtent));
}

void addFixture(b2Body& body, const FixtureDef& fixture, std::size_t index) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef definition;
    if (fixture.polygon.empty()) {
        circle.m_radius = fixture.radius / Physics::unitsPerMetre;
        definition.shape = &circle;
    } else {
        // checkShape has already refused polygons with more corners than this array holds.
        b2Vec2 corners[b2_maxPolygonVertices];
        std::ranges::transform(fixture.polygon, corners, toMetres);
        polygon.Set(corners, static_cast<int>(fixture.polygon.size()));
        definition.shape = &polygon;
    }
    definition.density = fixture.density < smallestDensity ? 0 : fixture.density;
    definition.friction = fixture.friction;
    definition.restitution = fixture.bounce;
    definition.isSensor = fixture.isSensor;
    definition.filter.categoryBits = fixture.category;
    definition.filter.maskBits = fixture.mask;
    // Comes back as Collision::ownFixture when the fixture touches something.
    definition.userData.pointer = index;
    // Box2D clones the shape here, so the local circle or polygon may end with this function.
    body.CreateFixture(&definition);
}

}  // namespace

// Sums cross products of neighbouring corners, which gives twice the area, with a sign that
// depends on the winding and is dropped. Fewer than three corners enclose nothing and fail that
// way. A box of 100 by 0.05 has a double area of 10 and an outline of 200.1, so it misses the
// required 20.01 and is refused.
bool takesPolygon(const std::vector<Vec2>& corners) {
    float doubleArea = 0;
    float outline = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 next = corners[(i + 1) % corners.size()];
        doubleArea += corners[i].cross(next);
        outline += (next - corners[i]).length();
    }
    // The corners of a sliver would be welded together, however long it is.
    const bool hasInside = std::abs(doubleArea) >= std::max(2.0f, smallestRadius * outline);
    return corners.size() <= b2_maxPolygonVertices && hasInside && outline <= largestExtent;
}

/// Box2D's world, and the contacts that it has reported since they were last delivered.
struct Physics::World : b2ContactListener {
    // Holds a handle, since the object may be removed between the contact and its delivery.
    struct Side {
        Handle<DisplayObject> object;
        int fixture;
    };
    struct Contact {
        bool began;
        Side first;
        Side second;
    };

    World() {
        box2d.SetAllowSleeping(false);
        box2d.SetContactListener(this);
        const b2BodyDef fixed;
        ground = box2d.CreateBody(&fixed);
    }

    void BeginContact(b2Contact* contact) override { queue(true, *contact); }
    void EndContact(b2Contact* contact) override { queue(false, *contact); }

    // Box2D reports contacts while its world is locked against changes, so they are only noted
    // here. Handlers run later, when they may move or remove bodies.
    void queue(bool began, b2Contact& contact) {
        const auto side = [](b2Fixture* fixture) {
            // Body's constructor stored this pointer. The ground body has none, but it has no
            // fixtures either and so never appears in a contact.
            auto* object = reinterpret_cast<DisplayObject*>(fixture->GetBody()->GetUserData().pointer);
            return Side{*object, static_cast<int>(fixture->GetUserData().pointer)};
        };
        contacts.push_back({began, side(contact.GetFixtureA()), side(contact.GetFixtureB())});
    }

    b2World box2d{b2Vec2_zero};
    b2Body* ground;  // the fixed end of every touch joint
    std::vector<Contact> contacts;
};

Physics::Physics() : world(std::make_unique<World>()) {}

Physics::~Physics() = default;

void Physics::advance(Seconds frameTime) {
    // A frame without duration still takes a step, so that new bodies find their contacts.
    const Seconds covered = std::min(frameTime, longestStep * mostSteps);
    // A frame of 1/30 second covers 1.67 longest steps and becomes two steps of 1/60. The tiny
    // subtraction keeps a ratio that rounding has put just above a whole number from costing an
    // extra step.
    const int steps = std::clamp(static_cast<int>(std::ceil(covered / longestStep - 1e-9)), 1, mostSteps);
    for (int i = 0; i < steps; ++i) {
        // Repeated for each step, because handlers of the step before may have moved objects.
        for (Body* body : bodies) body->followObject();
        world->box2d.Step(static_cast<float>(covered.count() / steps), velocityIterations,
                          positionIterations);
        for (Body* body : bodies) body->moveObject();
        deliverContacts();
    }
}

void Physics::deliverContacts() {
    const auto tell = [](bool began, const World::Side& own, const World::Side& other) {
        // Tested for each direction separately, as the first partner's handler may have removed
        // either object.
        if (!own.object || !other.object) return;
        // The handler is copied, so it may replace onCollision or remove its own body while it
        // runs.
        if (const auto handler = own.object->body()->onCollision)
            handler({began, *other.object, own.fixture});
    };
    // A handler that deactivates or removes a body adds to the queue.
    for (std::size_t i = 0; i < world->contacts.size(); ++i) {
        // Taken out of the vector, because a contact added by a handler can reallocate it and
        // leave a reference dangling.
        const World::Contact contact = std::move(world->contacts[i]);
        tell(contact.began, contact.first, contact.second);
        tell(contact.began, contact.second, contact.first);
    }
    world->contacts.clear();
}

Body::Body(Physics& physics, DisplayObject& object, const BodyDef& definition)
    : physics(physics),
      object(object),
      slot(physics.bodies.size()),
      moves(definition.type != BodyType::fixed),
      agreedPosition(object.position),
      agreedRotation(object.rotation) {
    // All shapes are checked before the body is created, so a refusal leaves nothing behind in the
    // world.
    for (const FixtureDef& fixture : definition.fixtures) checkShape(fixture);

    b2BodyDef settings;
    settings.type = toBox2d(definition.type);
    settings.bullet = definition.isBullet;
    settings.position = toMetres(object.position);
    settings.angle = toRadians(object.rotation);
    settings.userData.pointer = reinterpret_cast<std::uintptr_t>(&object);
    body = physics.world->box2d.CreateBody(&settings);
    for (std::size_t i = 0; i < definition.fixtures.size(); ++i) addFixture(*body, definition.fixtures[i], i);
    physics.bodies.push_back(this);
}

// May be called more than once: the first call clears the pointer that the other methods test.
// Contacts that end here are queued like any others.
void Body::leaveWorld() {
    if (!body) return;
    physics.world->box2d.DestroyBody(body);
    body = nullptr;
    // Box2D has destroyed the joint along with the body, so it must not be destroyed again.
    joint = nullptr;
    // The last body fills the gap and learns its new slot. If b leaves a, b, c, then c moves to
    // slot 1. This changes the order of the list.
    physics.bodies[slot] = physics.bodies.back();
    physics.bodies[slot]->slot = slot;
    physics.bodies.pop_back();
}

void Body::followObject() {
    // Skipping an unchanged pose keeps Box2D's own position, which a trip through units and back
    // could alter slightly.
    if (object.position == agreedPosition && object.rotation == agreedRotation) return;
    agreedPosition = object.position;
    agreedRotation = object.rotation;
    body->SetTransform(toMetres(agreedPosition), toRadians(agreedRotation));
}

void Body::moveObject() {
    if (!moves || !body->IsEnabled()) return;
    // What stands still is not written back, so rounding never moves it.
    if (body->GetLinearVelocity() != b2Vec2_zero || body->GetContactList()) {
        // A body with contacts is included even at zero velocity, since Box2D can push overlapping
        // bodies apart without giving them speed. Both copies are set together, or the next
        // followObject would take this for a move by the game.
        object.position = agreedPosition = toUnits(body->GetPosition());
    }
    if (body->GetAngularVelocity() != 0) object.rotation = agreedRotation = toDegrees(body->GetAngle());
}

Vec2 Body::velocity() const {
    return body ? toUnits(body->GetLinearVelocity()) : Vec2{};
}

void Body::setVelocity(Vec2 unitsPerSecond) {
    if (body) body->SetLinearVelocity(toMetres(unitsPerSecond));
}

void Body::setAngularVelocity(float degreesPerSecond) {
    if (body) body->SetAngularVelocity(toRadians(degreesPerSecond));
}

void Body::setDamping(float linear, float angular) {
    if (!body) return;
    body->SetLinearDamping(linear);
    body->SetAngularDamping(angular);
}

void Body::applyImpulse(Vec2 impulse, Vec2 point) {
    if (!body) return;
    // The impulse turns the body according to its point's distance from the centre of mass, so a
    // pending move by the game has to arrive first.
    followObject();
    body->ApplyLinearImpulse({impulse.x, impulse.y}, toMetres(point), true);
}

bool Body::isActive() const {
    return body && body->IsEnabled();
}

void Body::setActive(bool active) {
    if (!body) return;
    // Contacts are found anew where the body is enabled, so it must already be at the object's
    // place.
    followObject();
    body->SetEnabled(active);
}

// Applies to all fixtures alike, replacing what their definitions said.
void Body::setSensor(bool sensor) {
    if (!body) return;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->SetSensor(sensor);
    }
}

void Body::setBullet(bool bullet) {
    if (body) body->SetBullet(bullet);
}

void Body::attachTouchJoint(const TouchJointDef& definition) {
    // Fixed and kinematic bodies have no mass in Box2D, nor do those whose density counts as 0.
    // The spring is scaled by mass and could not pull them.
    if (!body || body->GetMass() <= 0) return;
    removeTouchJoint();
    // The joint fastens to whichever point of the body lies under the grip at creation, so the
    // body must be in its current place.
    followObject();
    b2MouseJointDef settings;
    settings.bodyA = physics.world->ground;
    settings.bodyB = body;
    settings.target = toMetres(definition.grip);
    // A body of 2 kilograms is pulled with at most 2000 newtons by default.
    settings.maxForce = definition.maxForce.value_or(gripForcePerKilogram * body->GetMass());
    // Turns frequency and damping ratio into a stiffness and damping that suit the body's mass, so
    // light and heavy bodies follow a finger alike.
    b2LinearStiffness(settings.stiffness, settings.damping, definition.frequency, definition.dampingRatio,
                      settings.bodyA, body);
    joint = static_cast<b2MouseJoint*>(physics.world->box2d.CreateJoint(&settings));
}

void Body::setTouchJointTarget(Vec2 point) {
    if (joint) joint->SetTarget(toMetres(point));
}

void Body::removeTouchJoint() {
    if (joint) physics.world->box2d.DestroyJoint(joint);
    joint = nullptr;
}

}  // namespace vex
