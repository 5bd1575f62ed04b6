#pragma once

#include <memory>

#include "autoplay/cabinet.h"

namespace vex {
class Battlefield;
}

namespace vex::autoplay {

/// Someone at the cabinet. A player may look at the battlefield, but acts on it only by touching the screen.
/// This one does nothing at all.
class Player {
public:
    virtual ~Player() = default;

    /// Called before each frame in which the level runs.
    virtual void act(Cabinet&, Battlefield&) {}
};

/// Sees everything at once, never misses, has a finger to spare and buys nothing.
std::unique_ptr<Player> makeExpert();

/// One finger, a reaction time, an unsteady aim and covers when it gets crowded, bought through the panel; if
/// it `triesEveryPowerup`, now and then also the power-up of those that it can pay for that it has tried
/// least.
std::unique_ptr<Player> makeHuman(std::uint64_t seed, bool triesEveryPowerup = false);

/// Three fingers that touch anything anywhere, with stalls and suspends thrown in: first in the menus, then
/// in the level that `enter` leads to. Whenever they have strayed for long, they are taken back.
void wreakHavoc(Cabinet& cabinet, std::uint64_t seed, Seconds duration, const std::function<void()>& enter);

}  // namespace vex::autoplay
