#pragma once

#include "actors/powerups/powerup.h"

namespace vex {

/// The radar: the battlefield stands still for one sweep, and ninja bugs show until the `ttl` is over.
class PowerUnmask : public Powerup {
public:
    static constexpr int limit = 1;
    static bool canUse(Battlefield& field) { return getCounter<PowerUnmask>(field) < limit; }

    static constexpr const char* gridImage = "images_iphone/powerups/radar_grid.png";
    static constexpr const char* lineImage = "images_iphone/powerups/radar_line.png";

    PowerUnmask(Battlefield& field, const Record& config);

private:
    void scanFinish();
    void destroy() override;

    Handle<Group> overlay;  // until the sweep ends
};

}  // namespace vex
