#include "actors/powerups/power_freeze.h"

#include "actors/bugs/enemy.h"

namespace vex {
namespace {

// It stands whatever the record's `freezeDelay` says.
constexpr Seconds freezeDelay{1.25};
// Longer than this, ice that no finger can aim at would hold the level as if for good.
constexpr Seconds longestHoldOutOfReach{60};

}  // namespace

PowerFreeze::PowerFreeze(Battlefield& field, const Record& config)
    : AreaStrike(field, config, freezeDelay), endless(!hasTimeLimit()) {
    ++field.liveFreezes;
    beforeEnd([this] { scene.apply<Enemy>(&Enemy::preUnfreeze); });
}

void PowerFreeze::strike() {
    struck = scene.playTime();
    scene.apply<Enemy>(&Enemy::freeze);
    listenToFrames(true);
}

void PowerFreeze::onFrame(const FrameEvent&) {
    // Ice that no finger can aim at would hold the level for good without a time limit, and for as long as a
    // long one lasts: the freeze then waits only for the bugs that a player can shatter, and the rest thaw
    // with them.
    const bool waitsOutOfReach = !endless && scene.playTime() - struck < longestHoldOutOfReach;
    const auto holds = [waitsOutOfReach](const Enemy& bug) {
        return bug.isFrozen() && (waitsOutOfReach || bug.isWithinReach());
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
