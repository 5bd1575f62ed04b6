#pragma once

#include "actors/powerups/opening_effect.h"

namespace vex {

/// Turns every bug to ice until its `ttl` is over, or until the player has shattered them all. One without a
/// `ttl` ends when the player has shattered all that lie on the screen, and so does one that has lasted a
/// minute.
class PowerFreeze : public AreaStrike {
public:
    static constexpr int limit = 1;
    static bool canUse(Battlefield& field) { return getCounter<PowerFreeze>(field) < limit; }

    PowerFreeze(Battlefield& field, const Record& config);

private:
    void strike() override;
    void onFrame(const FrameEvent&) override;
    void destroy() override;

    const bool endless;
    Seconds struck{};
    bool canBeRemoved = false;
};

}  // namespace vex
