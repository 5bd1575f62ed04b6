#pragma once

#include <vector>

#include "app/app.h"

namespace vex {
class Enemy;
}

namespace vex::bench {

inline constexpr Millis frameTime{1000.0 / 60};
inline constexpr float walkingSpeed = 38;

/// The crowd walks toward the food for this many frames, which takes nobody to it, and starts again.
inline constexpr int framesPerWalk = 100;

struct Walker {
    Vec2 start;
    float heading;  ///< straight at the food
};

/// The same spread over the screen for the game and for its floors.
std::vector<Walker> scatterWalkers(int count);

/// The real gameplay scene of the first level, with a crowd of small bugs in place of its waves.
class CrowdedLevel {
public:
    CrowdedLevel(Backend& backend, int bugCount);

    Engine& engine() { return app.game.engine; }
    void advance() { engine().advance(engine().now() + frameTime); }

    /// Puts every bug back at its start, from where it steers anew. False if any has been lost.
    bool restartWalk();

private:
    App app;
    std::vector<Walker> walkers;
    std::vector<Handle<Enemy>> bugs;
};

}  // namespace vex::bench
