#pragma once

#include <set>
#include <string_view>

#include "services/banrota/banner_view.h"
#include "services/banrota/plugin.h"

namespace vex {

/// Rotates banner ads over several networks. While the banner shows, each cycle draws one network by weight
/// and, if that has no ad, asks the others in the order of their backfill priority. No screen shows it at
/// present.
class Banrota : public Lifetime {
public:
    /// Where the last configuration is kept, in the documents folder.
    static constexpr std::string_view cacheFile = "banrota.cache";

    enum Platform { PLATFORM_IOS, PLATFORM_ANDROID };

    Banrota(Game& game, const std::function<BannerPlugins(Game&, Banrota&)>& makePlugins);

    /// Applies the cached configuration, or fetches it if the cache has expired or is empty.
    void initFromCache(const std::string& url);
    void initFromUrl(const std::string& url, std::function<void(bool applied)> callback);

    /// A configuration that is not valid is logged, changes nothing and gives false.
    bool initFromJson(std::string_view text);

    bool cacheExpired() const;
    void clearCache();

    /// Does nothing before there is a configuration.
    void show();
    void hide();
    void setPosition(Vec2 corner) { view.setPosition(corner); }

    /// With their weights topped up. They take their turns of the draws 1 to 100 in this order.
    const std::vector<BanrotaConfig::Network>& networks() const { return config.networks; }

    // The plug-ins' side.

    /// Counts for the network that was asked last, whichever it comes from.
    void adResponse(const AdResponse& ad);

    Platform getPlatform() const { return view.isAndroid() ? PLATFORM_ANDROID : PLATFORM_IOS; }
    std::string_view getUserAgentString() const;
    std::string viewportMetaTagForPlatform() const { return view.viewportMetaTag(); }

    /// A whole page around a piece of HTML.
    std::string bannerPage(std::string_view body) const;

private:
    void runCycle();
    void backfill();
    void ask(const BanrotaConfig::Network& network);

    Game& game;
    BannerView view;
    BannerPlugins plugins;
    BanrotaConfig config;
    std::vector<BanrotaConfig::Network> backfillOrder;
    std::string currentNetwork;
    std::set<std::string> failedToLoad;  // in this cycle
    Subscription rotation;
};

}  // namespace vex
