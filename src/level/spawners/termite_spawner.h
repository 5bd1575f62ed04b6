#pragma once

#include "level/spawners/spawner.h"

namespace vex {

/// A hole in the ground that closes behind the last of its termites.
class TermiteSpawnHole : public DefaultObject {
public:
    TermiteSpawnHole(Scene& scene, const Record& params);

    void onTermiteOut();

private:
    float termitesLeft;  // a share of 1.5 lets out two
};

/// Opens up to `maxSpawners` holes in the two strips of its `bounds` and shares its limit out among them.
/// Each spawn brings one termite: out of a new hole while any is left to open, then out of a random one.
class TermiteSpawner : public Spawner {
public:
    TermiteSpawner(SpawnerRoster& roster, const Record& params);

private:
    /// The places for holes: a grid of cells, each used once in an activation.
    struct Strip {
        std::vector<Vec2> cells;
        std::vector<Vec2> freeCells;
    };

    void reset() override;
    void spawn() override;
    void destroy() override;

    TermiteSpawnHole& openHole(float share);
    void letOut(TermiteSpawnHole& hole);
    void closeHoles();

    const Record holeRecord;
    std::vector<Strip> strips;
    std::vector<Handle<TermiteSpawnHole>> holes;
    int holesOpened = 0;
    float limitLeft = 0;  // termites that no hole has been given yet
};

}  // namespace vex
