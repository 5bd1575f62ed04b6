/*
 * Buys a power-up by touch alone: the pause button opens the panel, drags bring the cell near the
 * middle of the bar, and a last drag takes it to the battlefield.
 */
#include "autoplay/shopping.h"

#include "level/panel/powerup_panel.h"

namespace vex::autoplay {
namespace {

constexpr float reach = 190;  // either side of the middle of the bar

}  // namespace

bool buyPowerup(Cabinet& cabinet, std::string_view className, Vec2 dropPoint) {
    cabinet.press("btnPause");
    cabinet.waitUntil("the panel", [&] { return cabinet.panel() && cabinet.panel()->isOpen(); });

    const PowerupCell& cell = *cabinet.panel()->cell(className);
    const bool enabled = cell.isEnabled();
    if (enabled) {
        cabinet.waitUntil(className, [&] {
            const Vec2 at = cell.screenPosition();
            const float offset = at.x - contentCenter.x;
            // One drag covers at most 190, so if the bar follows the finger, an offset of 400
            // becomes 210, just within 190 + 20.
            if (std::abs(offset) <= reach + 20) return true;
            cabinet.drag({contentCenter.x, at.y},
                         {contentCenter.x - std::clamp(offset, -reach, reach), at.y});
            cabinet.backend.run(cabinet.engine, 600ms);
            return false;
        });
        cabinet.drag(cell.screenPosition(), dropPoint);
    }
    // Done for a grey cell too, so the level goes on either way.
    cabinet.waitUntil("the level to go on", [&] { return !cabinet.dismiss(); });
    return enabled;
}

}  // namespace vex::autoplay
