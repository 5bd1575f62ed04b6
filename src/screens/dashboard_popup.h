#pragma once

#include "core/ui/popup.h"
#include "services/game_network.h"

namespace vex {

class Services;

/// The game network's own screen: a page with the five boards, then the achievements, nine to a page.
class DashboardPopup : public Popup {
public:
    DashboardPopup(Game& game, Services& services, const DashboardParams& params);
};

}  // namespace vex
