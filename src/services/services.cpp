/*
 * Starts the outside services while the game is being set up and ties them to its signals. The
 * constructor starts banners if enabled, sends the install ping, starts interstitials and then
 * analytics; level files are fetched later, when levelsLoaded fires. The outcome of a request made
 * here is handled in its callback, where a bad status costs no more than a warning or a file that
 * is not written.
 */
#include "services/services.h"

#include <fmt/core.h>

#include "core/ui/screen_params.h"
#include "engine/base/log.h"
#include "services/banrota/plugins.h"
#include "services/replies.h"

namespace vex {

// gameNetwork must be built before social, which keeps a reference to it; the members' order in
// the class decides this, not the order of this list.
Services::Services(Game& game)
    : chartBoost(game), analytics(game), gameNetwork(game), social(game, gameNetwork), game(game) {
    if (game.vars.BanrotaEnabled) startBanners();
    sendInstallPing();
    startInterstitials();
    analytics.start();

    game.levelsLoaded.connect(*this, [this, &vars = game.vars] {
        if (!vars.loadFromServer) return;
        for (const LevelSet& set : vars.levels) {
            for (const LevelRef& level : set.Levels) cacheFile(level->File);
        }
    });
}

void Services::startBanners() {
    banrota.emplace(game, makeBannerPlugins);
    game.adsHidden.connect(*this, [this] { banrota->hide(); });
    if (game.vars.BanrotaURL.empty()) return;
    banrota->initFromCache(fmt::format("{}?{}", game.vars.BanrotaURL, game.engine.backend.wallClock()));
}

void Services::sendInstallPing() {
    const GameVars& vars = game.vars;
    if (vars.InMobiPingUrl.empty()) return;
    const Fields query{{"advertiser", vars.InMobiAdvID},
                       {"device", game.engine.backend.device().id},
                       {"app", vars.appID},
                       {"platform", "android"}};
    game.engine.http.send(*this, {.url = withQuery(vars.InMobiPingUrl, query)},
                          [](const HttpResponse& reply) {
                              if (!reply.isSuccess()) logWarning("InMobi Connect Error.");
                          });
}

void Services::startInterstitials() {
    chartBoost.init(game.vars.CBAppId, game.vars.CBAppSignature);
    chartBoost.install();
    chartBoost.shouldRequestInterstitial = [&scenes = game.sceneManager] {
        const auto isBusy = [](std::string_view screen) {
            return screen == LevelParams::name || screen == LoadingParams::name;
        };
        // An ad that came up while the menu gives way would still be there when the bugs arrive.
        return !isBusy(scenes.screenName()) && !isBusy(scenes.destinationName());
    };
}

void Services::cacheFile(const std::string& name) {
    // The name ends up both in a URL and as a file name, so it is checked before either use.
    if (!isPlainFileName(name)) return logWarning(fmt::format("\"{}\" is no name for a level file", name));
    const std::string url = withPath(game.vars.devServerUrl, "/mobile/vexbane-gnashfall/" + name);
    game.engine.http.send(*this, {.url = url}, [this, name](const HttpResponse& reply) {
        // Another status writes nothing, so the body of a 404 is not stored as a level.
        if (reply.status == 200) game.engine.documents().writeScratch(name, reply.body);
    });
}

}  // namespace vex
