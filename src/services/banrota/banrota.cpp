#include "services/banrota/banrota.h"

#include <fmt/core.h>

#include "engine/base/log.h"

namespace vex {
namespace {

using Network = BanrotaConfig::Network;

std::string escapeHtml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const bool isSpecial = std::string_view("&<>'\"").find(c) != std::string_view::npos;
        escaped += isSpecial ? fmt::format("&#{};", int{c}) : std::string(1, c);
    }
    return escaped;
}

}  // namespace

Banrota::Banrota(Game& game, const std::function<BannerPlugins(Game&, Banrota&)>& makePlugins)
    : game(game), view(game), plugins(makePlugins(game, *this)) {}

bool Banrota::cacheExpired() const {
    return game.engine.backend.wallClock() - game.vars.BanrotaCacheLastAccessTime >
           game.vars.BanrotaCacheRefreshTime;
}

void Banrota::clearCache() {
    game.engine.documents().writeScratch(cacheFile, "");
}

void Banrota::initFromCache(const std::string& url) {
    if (cacheExpired()) clearCache();
    const std::string cached = game.engine.documents().read(cacheFile).value_or("");
    if (!cached.empty() && initFromJson(cached)) return;
    initFromUrl(url, [](bool applied) {
        if (!applied) logWarning("ERROR: Banrota can not initialized properly!");
    });
}

void Banrota::initFromUrl(const std::string& url, std::function<void(bool)> callback) {
    game.engine.http.send(*this, {.url = url},
                          [this, callback = std::move(callback)](const HttpResponse& reply) {
                              const bool applied = reply.isSuccess() && initFromJson(reply.body);
                              if (applied && game.engine.documents().writeScratch(cacheFile, reply.body)) {
                                  game.vars.BanrotaCacheLastAccessTime = game.engine.backend.wallClock();
                              }
                              callback(applied);
                          });
}

bool Banrota::initFromJson(std::string_view text) {
    try {
        BanrotaConfig next = BanrotaConfig::parse(text);
        std::erase_if(next.networks,
                      [this](const Network& network) { return !plugins.contains(network.name); });
        if (std::ranges::none_of(next.networks, &Network::weight)) throw DataError("no network has a weight");
        config = std::move(next);
    } catch (const DataError& error) {
        logWarning(fmt::format("the banner configuration is not valid: {}", error.what()));
        return false;
    }

    view.configure(config);
    for (const Network& network : config.networks) plugins.at(network.name)->init(network.networkParams);
    topUpWeights(config.networks);
    backfillOrder = config.networks;
    std::ranges::stable_sort(backfillOrder, {}, &Network::backfillpriority);
    return true;
}

void Banrota::show() {
    if (config.networks.empty()) return;
    const bool wasHidden = view.isHidden();
    view.show();
    if (!wasHidden) return;
    runCycle();
    rotation = game.engine.timers.every(*this, config.adDelay, [this] { runCycle(); });
}

void Banrota::hide() {
    view.hide();
    rotation.cancel();
}

void Banrota::runCycle() {
    failedToLoad.clear();
    int draw = game.engine.random.between(1, 100);
    for (const Network& network : config.networks) {
        draw -= network.weight;
        if (draw <= 0) return ask(network);
    }
}

void Banrota::backfill() {
    if (view.isHidden()) return;
    for (const Network& network : backfillOrder) {
        if (!failedToLoad.contains(network.name)) return ask(network);
    }
}

void Banrota::ask(const Network& network) {
    currentNetwork = network.name;
    plugins.at(currentNetwork)->requestAd();
}

void Banrota::adResponse(const AdResponse& ad) {
    if (currentNetwork.empty()) return;
    if (!ad.available) {
        failedToLoad.insert(currentNetwork);
        return backfill();
    }

    view.adUrl = ad.adUrl;
    if (!ad.htmlContent && !config.useWebView) return view.showImage(ad.imageUrl);
    const std::string linkedImage =
        fmt::format("<a href='{}'><img src='{}'/></a>", escapeHtml(ad.adUrl), escapeHtml(ad.imageUrl));
    view.showPage(ad.htmlContent.value_or(bannerPage(linkedImage)),
                  plugins.at(currentNetwork)->customWebPopupListener());
}

std::string Banrota::bannerPage(std::string_view body) const {
    return fmt::format("<html><head>{}</head><body style=\"margin:0; padding:0;\">{}</body></html>",
                       viewportMetaTagForPlatform(), body);
}

std::string_view Banrota::getUserAgentString() const {
    if (getPlatform() == PLATFORM_ANDROID) {
        return "Mozilla/5.0 (Linux; U; Android 2.2; en-us; Nexus One Build/FRF91) AppleWebKit/533.1 "
               "(KHTML, like Gecko) Version/4.0 Mobile Safari/533.1";
    }
    return "Mozilla/5.0 (iPhone; U; CPU iPhone OS 4_2 like Mac OS X; en) AppleWebKit/533.17.9 "
           "(KHTML, like Gecko) Version/5.0.2 Mobile/8F190 Safari/6533.18.5";
}

}  // namespace vex
