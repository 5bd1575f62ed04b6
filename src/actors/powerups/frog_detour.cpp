/*
 * Watches four sensor zones fixed in front of and beside a frog and retargets the bugs that enter
 * them. A strip sends a bug to its waypoint and lists it in `avoidingBugs`; a waypoint takes it
 * off the list and sends it to the food.
 */
#include "actors/powerups/frog_detour.h"

#include "actors/bugs/enemy.h"
#include "actors/food.h"
#include "actors/powerups/bug_contacts.h"

namespace vex {
namespace {

// The two waypoints come first among the fixtures, then the strip of each.
constexpr int firstStrip = 2;

FixtureDef box(const Rect& area) {
    return bugSensor(
        {{area.left, area.top}, {area.right, area.top}, {area.right, area.bottom}, {area.left, area.bottom}});
}

}  // namespace

FrogDetour::FrogDetour(Battlefield& field, const Record& params)
    : DefaultObject(field, params), field(field) {
    // The side of the square that fits in a circle of the waypoint radius: 10 gives about 14.1.
    const float side = params.number("waypointRadius") * std::numbers::sqrt2_v<float>;
    const float length = params.number("enemyTriggerDistance");
    const float width = params.number("enemyTriggerWidth");
    const Vec2 right{0, params.number("waypointDistance")};
    // The offset `right` turned by the object's rotation, since targets are screen points while
    // fixtures are local.
    const Vec2 rightOnScreen =
        Vec2{-std::sin(toRadians(rotation())), std::cos(toRadians(rotation()))} * right.y;
    waypoints = {position() - rightOnScreen, position() + rightOnScreen};

    // The order is left before right in both pairs, so that fixture 2 or 3 less `firstStrip`
    // indexes `waypoints`.
    const BodyDef zones{
        .type = BodyType::kinematic,
        .fixtures = {box(Rect::centered({side, side}, -right)), box(Rect::centered({side, side}, right)),
                     box({0, -width, length, 0}), box({0, 0, length, width})}};
    senseBugs(displayObject, zones, [this](Enemy& bug, const Collision& collision) {
        if (collision.began && bug.walksAroundFrogs()) onEnter(bug, collision.ownFixture);
    });
}

void FrogDetour::onEnter(Enemy& bug, int fixture) {
    // A bug that crosses into the other strip before passing a waypoint is listed once and
    // switches sides.
    std::erase_if(avoidingBugs, [&bug](const Handle<Enemy>& other) { return !other || other == &bug; });
    if (fixture < firstStrip) {
        sendToFood(bug);
    } else if (!bug.waypointPassed) {
        bug.cancelTurns();
        bug.setTarget(waypoints.at(fixture - firstStrip));
        avoidingBugs.emplace_back(bug);
    }
}

void FrogDetour::sendToFood(Enemy& bug) {
    bug.waypointPassed = true;
    if (field.food) bug.setTarget(field.food->position());
}

void FrogDetour::destroy() {
    // Bugs still on their way to a waypoint would find no sensor there to send them on.
    for (const Handle<Enemy>& bug : avoidingBugs) {
        if (bug) sendToFood(*bug);
    }
    DefaultObject::destroy();
}

}  // namespace vex
