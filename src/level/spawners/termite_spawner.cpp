/*
 * Splits a spawner's limit into shares and lets termites out of holes that hold one share each.
 * The constructor lays a grid of places over each strip, and reset closes old holes and frees all
 * places again. Each spawn then opens a hole while the limit and maxSpawners allow, or picks an
 * open one. A hole removes itself when its share is used up, so the list of holes may hold empty
 * handles.
 */
#include "level/spawners/termite_spawner.h"

#include <cmath>
#include <utility>

#include "core/game.h"

namespace vex {
namespace {

constexpr int defaultMaxHoles = 3;

// Both far edges count as places. The hole size must be above 0 each way, or the loops would not
// end.
std::vector<Vec2> cellsOf(const Rect& strip, Vec2 holeSize) {
    std::vector<Vec2> cells;
    for (float y = strip.top; y <= strip.bottom; y += holeSize.y) {
        for (float x = strip.left; x <= strip.right; x += holeSize.x) cells.push_back({x, y});
    }
    return cells;
}

}  // namespace

TermiteSpawnHole::TermiteSpawnHole(Scene& scene, const Record& params)
    : DefaultObject(scene, params), termitesLeft(params.record("properties").number("limit")) {
    displayObject.rotation = game.engine.random.between(0, 360);
}

void TermiteSpawnHole::onTermiteOut() {
    if (--termitesLeft <= 0) removeSelf();
}

TermiteSpawner::TermiteSpawner(SpawnerRoster& roster, const Record& params)
    : Spawner(roster, params), holeRecord(properties.record("hole")) {
    // Read only here, as is the hole's record: a later change to either property moves no hole,
    // whereas maxSpawners is read at each spawn.
    for (const Value& entry : properties.list("bounds")) {
        const Record& bounds = *entry.as<Record>();
        const Rect strip{bounds.number("left"), bounds.number("top"), bounds.number("right"),
                         bounds.number("bottom")};
        strips.push_back({cellsOf(strip, {holeRecord.number("width"), holeRecord.number("height")})});
        if (properties.flag("debug"))
            asGroup().addAt<Rectangle>(strip.center() - position(), strip.size()).alpha = 0.2f;
    }
}

void TermiteSpawner::reset() {
    Spawner::reset();
    closeHoles();
    holesOpened = 0;
    limitLeft = limit;
    for (Strip& strip : strips) strip.freeCells = strip.cells;
}

void TermiteSpawner::spawn() {
    // Closed holes must go first: the random pick needs a live one, and openHole chooses the strip
    // by how many are open.
    std::erase(holes, nullptr);
    const float mostHoles = properties.number("maxSpawners", defaultMaxHoles);
    if (holesOpened < mostHoles && limitLeft > 0) {
        // Rounded up while the holes still to open can take the rest rounded down, so that the first holes
        // take what does not divide evenly and the shares add up to the limit.
        const float even = limit / mostHoles;
        const float rest = (mostHoles - holesOpened - 1) * std::floor(even);
        // A limit of 7 over three holes gives 3, 2 and 2: the first may round up as 3 + 4 fits in
        // 7, but for the second 3 + 2 exceeds the 4 left.
        float share = std::ceil(even) + rest <= limitLeft ? std::ceil(even) : std::floor(even);
        limitLeft -= share;
        // A fractional maxSpawners can overdraw: a limit of 5 over 2.5 gives 2 and 2, then a third
        // share of 2 with 1 left, which is cut to 1.
        if (limitLeft < 0) share += std::exchange(limitLeft, 0.0f);
        ++holesOpened;  // also one that gets no termite
        if (share > 0) letOut(openHole(share));
    } else if (!holes.empty()) {
        letOut(*game.engine.random.pick(holes));
    }
}

TermiteSpawnHole& TermiteSpawner::openHole(float share) {
    Strip& strip = strips[holes.size() % strips.size()];
    // Used again once every place is taken, so a strip needs at least one cell.
    Vec2 place = strip.cells.front();
    if (!strip.freeCells.empty()) {
        place = game.engine.random.pick(strip.freeCells);
        std::erase(strip.freeCells, place);
    }
    auto& hole = scene.create<TermiteSpawnHole>(
        holeRecord.with({{"x", place.x}, {"y", place.y}, {"properties", Record{{"limit", share}}}}), scene);
    holes.emplace_back(hole);
    return hole;
}

void TermiteSpawner::letOut(TermiteSpawnHole& hole) {
    // The position is read before the hole is told, since its last termite removes it.
    createPawn(hole.position(), {{"rotation", game.engine.random.between(0, 360)}});
    hole.onTermiteOut();
}

void TermiteSpawner::closeHoles() {
    for (const auto& hole : std::exchange(holes, {})) {
        if (hole) hole->removeSelf();
    }
}

void TermiteSpawner::destroy() {
    closeHoles();
    Spawner::destroy();
}

}  // namespace vex
