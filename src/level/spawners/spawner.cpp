/*
 * Turns a script's activation into a timed run of bugs on the outline of a rectangle. Activating
 * merges the action's params into the properties, reads the limit and delays afresh and restarts
 * the count. From then on the roster makes two calls a frame: step, which counts down or spawns,
 * and finishIfDone, which stops a finished spawner and hands back an event. Subclasses vary reset
 * and spawn.
 */
#include "level/spawners/spawner.h"

#include "core/game.h"
#include "core/utils.h"
#include "level/spawners/spawner_roster.h"

namespace vex {
namespace {

/// The screen's edges, numbered as the queen's routes expect them.
enum Sector { top = 1, right, bottom, left };

struct EdgePoint {
    Sector sector;
    Vec2 point;
};

// Top and bottom are measured from the left, both sides from the top. With a width of 520 and a
// height of 360, a distance of 600 passes the top edge and lands on the right one, 80 below its
// corner.
EdgePoint pointOnOutline(const Rect& area, float distance) {
    const auto [w, h] = area.size();
    if (distance <= w) return {top, {area.left + distance, area.top}};
    if (distance <= w + h) return {right, {area.right, area.top + distance - w}};
    if (distance <= 2 * w + h) return {bottom, {area.left + distance - w - h, area.bottom}};
    return {left, {area.left, area.top + distance - 2 * w - h}};
}

}  // namespace

Spawner::Spawner(SpawnerRoster& roster, const Record& params)
    : DefaultObject(roster.field, params),
      roster(roster),
      field(roster.field),
      area(Rect::centered({params.number("width", contentSize.x), params.number("height", contentSize.y)},
                          position())),
      properties(params.record("properties")),
      creditedTo(params.text("creditedTo", name)) {
    readProperties();
    roster.enlist(*this);
}

void Spawner::readProperties() {
    limit = properties.number("limit");
    spawnDelay = Seconds(properties.number("spawnDelay"));
    startDelay = Seconds(properties.number("startDelay"));
}

// The count and the countdown run on, so a plain spawner whose limit drops from 10 to 5 after
// seven spawns has already reached it.
void Spawner::ChangeProperties(const Record& arguments) {
    properties.merge(arguments.record("params"));
    readProperties();
}

void Spawner::ActivateSpawner(const Record& arguments) {
    ChangeProperties(arguments);
    limitEvents = utils::split(arguments.text("onLimitReached"), '|');
    // Must follow the merge, because the countdown starts from the delays just read.
    reset();
    setActive(true);
}

void Spawner::DeactivateSpawner(const Record& arguments) {
    ChangeProperties(arguments);
    reset();
    setActive(false);
}

void Spawner::reset() {
    nextSpawnAfter = startDelay > 0s ? startDelay : spawnDelay;
    pawnsSpawned = 0;
}

// Acts only on a change, so the field counts a restarted spawner once and destroying an idle one
// takes nothing off.
void Spawner::setActive(bool on) {
    if (std::exchange(active, on) == on) return;
    field.activeSpawnersCount += on ? 1 : -1;
    scene.invokeEvent(on ? "_spawnerActivated" : "_spawnerDeactivated", this);
}

void Spawner::step(Seconds elapsed) {
    if (nextSpawnAfter <= 0s && allowsAnother()) {
        // Any overshoot is dropped, and this frame's time is not taken off: at normal speed, a
        // delay of 2 s with frames of 0.5 s spawns on every fifth frame.
        nextSpawnAfter = spawnDelay;
        ++pawnsSpawned;
        spawn();
    } else {
        nextSpawnAfter -= elapsed * field.spawnerSpeedCoef;
    }
}

std::optional<std::string> Spawner::finishIfDone() {
    if (!active || !hasReachedLimit()) return std::nullopt;
    // Stopped before the event is raised, so that the event can activate this same spawner again.
    setActive(false);
    if (limitEvents.empty()) return std::nullopt;
    return game.engine.random.pick(limitEvents);
}

void Spawner::spawn() {
    Random& random = game.engine.random;
    const int outline = static_cast<int>(2 * (area.width() + area.height()));
    const auto [sector, point] = pointOnOutline(area, random.between(1, outline));
    // Roughly toward the centre, so that the bug curves in.
    const float rotation = utils::vec2deg(contentCenter - point) * random.between(5, 15) / 10;
    createPawn(point, {{"rotation", rotation}, {"properties", Record{{"sector", static_cast<int>(sector)}}}});
}

void Spawner::createPawn(Vec2 point, const Record& extras) {
    Record pawn = properties.record("pawn").with(extras);
    scene.CreateObject(pawn.set("x", point.x).set("y", point.y).set("_speedCoef", field.spawnerSpeedCoef));
    roster.bugSpawned.emit(creditedTo);
}

void Spawner::destroy() {
    setActive(false);
    DefaultObject::destroy();
}

void FlySpawner::spawn() {
    const float angle = toRadians(game.engine.random.between(1, 360));
    const Vec2 halfAxes = area.size() / 2;
    // At 60 degrees, half axes of 200 and 100 put the fly 100 across and about 87 down from the
    // centre.
    createPawn(area.center() + Vec2{std::cos(angle) * halfAxes.x, std::sin(angle) * halfAxes.y},
               {{"_angle", angle}, {"_w", halfAxes.x}, {"_h", halfAxes.y}});
}

}  // namespace vex
