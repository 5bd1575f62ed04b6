#include "actors/powerups/power_freeze.h"

#include "actors/bugs/enemy.h"

namespace vex {
namespace {

// It stands whatever the record's `freezeDelay` says.
constexpr Seconds freezeDelay{1.25};

}  // namespace

PowerFreeze::PowerFreeze(Battlefield& field, const Record& config)
    : AreaStrike(field, config, freezeDelay), endless(properties.number("ttl") <= 0) {
    ++field.liveFreezes;
    beforeEnd([this] { scene.apply<Enemy>(&Enemy::preUnfreeze); });
}

void PowerFreeze::strike() {
    scene.apply<Enemy>(&Enemy::freeze);
    listenToFrames(true);
}

void PowerFreeze::onFrame(const FrameEvent&) {
    // Without a time limit, ice that no finger can aim at would hold the level for good: the freeze waits
    // only for the bugs that a player can shatter, and the rest thaw with them.
    const auto holds = [this](const Enemy& bug) {
        return bug.isFrozen() && (!endless || bug.isWithinReach());
    };
    // One frame's grace lets the last bug shatter before the thaw.
    if (scene.countFiltered<Enemy>(holds) == 0 && std::exchange(canBeRemoved, true)) removeSelf();
}

void PowerFreeze::destroy() {
    --field.liveFreezes;
    scene.apply<Enemy>(&Enemy::unfreeze);
    AreaStrike::destroy();
}

}  // namespace vex
