/*
 * Sets up a repeatable crowd of bugs for the benchmarks. scatterWalkers picks starts and headings,
 * and CrowdedLevel plays its way into a real level, empties it and creates one bug for each
 * walker. Bugs and walkers share their indices, which restartWalk relies on to send each bug back.
 */
#include "bench/crowd.h"

#include "actors/bugs/enemy.h"
#include "core/utils.h"
#include "level/pawn_table.h"
#include "level/scene_level.h"
#include "level/spawners/spawner.h"

namespace vex::bench {
namespace {

// A walk covers 38 * 100 / 60, about 63 units, so a bug that starts 130 away stops some 67 short
// of the centre.
constexpr float nearestStart = 130;

Layers layersOf(Battlefield& field) {
    Layers layers{};
    field.apply<Layer>([&](Layer& layer) {
        if (layer.name == "bugs") layers.bugs = &layer;
    });
    return layers;
}

}  // namespace

std::vector<Walker> scatterWalkers(int count) {
    // The fixed seed gives each call the same walkers. The braces below also fix the order of the
    // draws, x before y.
    Random random(1);
    std::vector<Walker> walkers;
    while (std::ssize(walkers) < count) {
        const Vec2 start{static_cast<float>(random.real(0, contentSize.x)),
                         static_cast<float>(random.real(0, contentSize.y))};
        const Vec2 way = contentCenter - start;
        if (way.length() >= nearestStart) walkers.push_back({start, utils::vec2deg(way)});
    }
    return walkers;
}

CrowdedLevel::CrowdedLevel(Backend& backend, int bugCount)
    : app(backend, {}, 1), walkers(scatterWalkers(bugCount)) {
    Game& game = app.game;
    const auto settle = [this] {
        // Two seconds of game time, for a scene or pop-up change to finish.
        for (int frame = 0; frame < 120; ++frame) advance();
    };
    settle();
    game.vars.levelToLoad = game.vars.levels.at(0).Levels.at(0);
    game.sceneManager.changeScene(LevelParams{});
    settle();
    game.sceneManager.closePopUp();
    settle();

    Battlefield& field = *dynamic_cast<LevelScene&>(*game.sceneManager.currentScreen()).battlefield();
    // The spawners go first, so that they add no enemies after the clearing.
    field.apply<Spawner>(&Spawner::removeSelf);
    field.apply<Enemy>(&Enemy::removeSelf);
    const Record pawn = buildPawnTable(field, layersOf(field)).record("SmallBug");
    for (const auto& [start, heading] : walkers) {
        bugs.emplace_back(dynamic_cast<Enemy&>(
            field.CreateObject(pawn.with({{"x", start.x}, {"y", start.y}, {"rotation", heading}}))));
    }
    advance();
}

bool CrowdedLevel::restartWalk() {
    for (std::size_t i = 0; i < bugs.size(); ++i) {
        // A false return may leave some bugs already moved, so the caller has to stop there.
        if (!bugs[i] || bugs[i]->isLeaving() || bugs[i]->isPaused()) return false;
        bugs[i]->displayObject.position = walkers[i].start;
        bugs[i]->updateTargetDirection();
    }
    advance();
    return true;
}

}  // namespace vex::bench
