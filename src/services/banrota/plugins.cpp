#include "services/banrota/plugins.h"

#include "services/banrota/banrota.h"
#include "services/replies.h"

namespace vex {
namespace {

/// Asks a network's address for an ad, with those of the `networkParams` that the network wants.
class HttpPlugin : public BannerPlugin {
public:
    HttpPlugin(Game& game, Banrota& banrota, std::string url, std::vector<std::string> keys)
        : game(game), banrota(banrota), url(std::move(url)), keys(std::move(keys)) {}

    void init(const NetworkParams& networkParams) override {
        query.clear();
        for (const std::string& key : keys) {
            if (const auto param = networkParams.find(key); param != networkParams.end())
                query.push_back(*param);
        }
        query.emplace_back("device", game.engine.backend.device().id);
        query.emplace_back("platform",
                           banrota.getPlatform() == Banrota::PLATFORM_ANDROID ? "android" : "ios");
    }

    void requestAd() override {
        const HttpRequest request{.url = withQuery(url, query),
                                  .headers = {{"User-Agent", std::string(banrota.getUserAgentString())}}};
        game.engine.http.send(*this, request, [this](const HttpResponse& reply) {
            AdResponse ad = reply.isSuccess() ? parseAdResponse(reply.body) : AdResponse{};
            if (ad.htmlContent) ad.htmlContent = banrota.bannerPage(*ad.htmlContent);
            banrota.adResponse(ad);
        });
    }

private:
    Game& game;
    Banrota& banrota;
    std::string url;
    std::vector<std::string> keys;
    Fields query;
};

}  // namespace

BannerPlugins makeBannerPlugins(Game& game, Banrota& banrota) {
    BannerPlugins plugins;
    const auto add = [&](const std::string& name, const std::string& url, std::vector<std::string> keys) {
        plugins[name] = std::make_unique<HttpPlugin>(game, banrota, url, std::move(keys));
    };
    add("banrota_admob", game.vars.admobUrl, {"publisherId", "test", "appIdentifier"});
    add("banrota_inmobi", game.vars.inmobiUrl, {"clientKey", "test"});
    add("banrota_inneractive", game.vars.inneractiveUrl, {"clientKey"});
    return plugins;
}

AdResponse parseAdResponse(std::string_view body) {
    const std::optional<Json> reply = parseObject(body);
    if (!reply) return {};
    AdResponse ad{.htmlContent = textMember(*reply, "html"),
                  .imageUrl = textMember(*reply, "imageUrl").value_or(""),
                  .adUrl = textMember(*reply, "adUrl").value_or("")};
    ad.available = ad.htmlContent || !ad.imageUrl.empty();
    return ad;
}

}  // namespace vex
