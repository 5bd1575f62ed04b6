#pragma once

#include <optional>

#include "core/game.h"
#include "services/analytics.h"
#include "services/banrota/banrota.h"
#include "services/chartboost.h"
#include "services/game_network.h"
#include "services/social.h"

namespace vex {

/// The game's links to the outside. Constructing them is their part of start-up. A service whose address is
/// not set stays silent (see docs/services.md).
class Services : public Lifetime {
public:
    explicit Services(Game& game);

    std::optional<Banrota> banrota;  ///< only with `BanrotaEnabled`
    ChartBoost chartBoost;
    Analytics analytics;
    GameNetwork gameNetwork;
    Social social;

private:
    void startBanners();
    void sendInstallPing();
    void startInterstitials();

    /// With `loadFromServer`: copies a file of the development server into the documents folder.
    void cacheFile(const std::string& name);

    Game& game;
};

}  // namespace vex
