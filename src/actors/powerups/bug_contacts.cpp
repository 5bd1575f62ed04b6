/*
 * Builds sensor fixtures for bugs and wraps a body's raw collision events so that pauses don't
 * show up in them. An end of contact that comes while the bug is paused is stored, and the
 * matching begin later cancels it; other contacts with a bug go straight to the handler.
 */
#include "actors/powerups/bug_contacts.h"

#include "actors/bugs/enemy.h"

namespace vex {
namespace {

constexpr std::uint16_t allBugs = category::bug | category::thrownBug;

/// A contact that a pause has interrupted.
struct Interrupted {
    Handle<Enemy> bug;
    int fixture;
};

}  // namespace

FixtureDef bugSensor(float radius) {
    return {.radius = radius, .isSensor = true, .category = category::sensor, .mask = allBugs};
}

FixtureDef bugSensor(std::vector<Vec2> polygon) {
    return {.polygon = std::move(polygon), .isSensor = true, .category = category::sensor, .mask = allBugs};
}

Body& senseBugs(DisplayObject& object, const BodyDef& definition, BugContactHandler handler) {
    struct Watch {
        BugContactHandler handler;
        std::vector<Interrupted> interrupted;
    };
    // Held by shared pointer, so that copies of the callback share one list of interrupted
    // contacts.
    const auto watch = std::make_shared<Watch>(Watch{std::move(handler), {}});

    Body& body = object.addBody(definition);
    body.onCollision = [watch](const Collision& collision) {
        auto* bug = DefaultObject::ownerOf<Enemy>(collision.other);
        if (!bug) return;
        // A contact is matched by bug and fixture together, as one bug can touch several fixtures
        // of the body.
        const auto isThisOne = [&](const Interrupted& contact) {
            return contact.bug == bug && contact.fixture == collision.ownFixture;
        };
        // The erase does double duty: it forgets the stored contact, and a count above zero shows
        // that this begin only resumes it.
        if (!collision.began && bug->isPaused()) {
            watch->interrupted.push_back({*bug, collision.ownFixture});
        } else if (!collision.began || std::erase_if(watch->interrupted, isThisOne) == 0) {
            watch->handler(*bug, collision);
        }
    };
    return body;
}

}  // namespace vex
