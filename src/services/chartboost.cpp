#include "services/chartboost.h"

#include <fmt/core.h>

#include "core/utils.h"
#include "engine/base/digest.h"
#include "engine/base/log.h"
#include "services/replies.h"
#include "services/scratch_page.h"

namespace vex {
namespace {

constexpr std::string_view invalidReply = "did not receive a valid response";

// Centres the ad's 480 x 320 wrapper on the page.
constexpr std::string_view centering =
    "<style type=\"text/css\">\n"
    "\t\tbody,html{ height: 100%; }\n"
    "\t\t#wrapper{position:absolute; left: 50%; top: 50%; margin: -160px 0 0 -240px;}\n"
    "\t</style>";

std::string replaced(std::string text, std::string_view what, std::string_view with) {
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size()) {
        text.replace(at, what.size(), with);
    }
    return text;
}

/// The network's own form encoding, which spares not even "-" and ".".
std::string encode(const std::string& value) {
    std::string encoded = percentEncode(replaced(value, "\n", "\r\n"), " ");
    std::ranges::replace(encoded, ' ', '+');
    return encoded;
}

std::string decode(std::string_view value) {
    return replaced(formDecode(value), "\r\n", "\n");
}

}  // namespace

std::variant<Interstitial, std::string_view> parseInterstitial(std::string_view body) {
    const std::optional<Json> reply = parseObject(body);
    if (!reply || !reply->contains("status") || reply->at("status") != 200) return invalidReply;
    if (!reply->contains("html") || !reply->at("html").is_string()) return "html is invalid for some reason";

    Interstitial ad{.html = reply->at("html"), .deep_url = textMember(*reply, "deep_url")};
    if (const std::size_t at = ad.html.find("</head>"); at != std::string::npos)
        ad.html.insert(at, centering);
    for (const char* key : {"to", "cgn", "creative"}) {
        if (const std::optional<std::string> value = textMember(*reply, key)) ad.click[key] = *value;
    }
    const std::string creative = textMember(*reply, "creative").value_or("interstitial");
    ad.fileName = (isPlainFileName(creative) ? creative : sha1Hex(creative)) + ".html";
    return ad;
}

void ChartBoost::init(std::string id, std::string signature) {
    appId = std::move(id);
    appSignature = std::move(signature);
    const DeviceInfo& device = game.engine.backend.device();
    baseParameters = {{"uuid", device.id}, {"model", device.model}, {"os", device.systemVersion}};
}

void ChartBoost::install() {
    request("install", {});
}

void ChartBoost::loadInterstitial(const std::string& location) {
    if (!isWelcome()) return;
    request("get", {{"location", location}}, [this](const HttpResponse& reply) { receive(reply); });
}

void ChartBoost::request(std::string_view action, Parameters parameters, Http::Listener listener) {
    if (game.vars.CBApiUrl.empty()) return;
    parameters.insert(baseParameters.begin(), baseParameters.end());

    std::string signedText = fmt::format("controller:api;action:{};", action);
    std::string path = fmt::format("/api/{}.json?", action);
    for (const auto& [name, value] : parameters) {
        signedText += fmt::format("{}:{};", name, value);
        path += fmt::format("{}={}&", name, encode(value));
    }
    signedText += fmt::format("app:{};signature:{};", appId, appSignature);
    path += fmt::format("signature={}&app={}", md5Hex(signedText), appId);
    game.engine.http.send(*this, {.url = withPath(game.vars.CBApiUrl, path)}, std::move(listener));
}

void ChartBoost::receive(const HttpResponse& reply) {
    if (reply.isError()) return logWarning("ChartBoost Connect Error.");
    if (!reply.isSuccess()) return logWarning(invalidReply);
    auto parsed = parseInterstitial(reply.body);
    if (const auto* complaint = std::get_if<std::string_view>(&parsed)) return logWarning(*complaint);

    Interstitial& ad = std::get<Interstitial>(parsed);
    const Path& folder = game.engine.backend.directories().temporary;
    if (!writeScratchFile(folder / ad.fileName, std::exchange(ad.html, {})) || !isWelcome()) return;

    game.hideAds();
    WebPopupParams popup = scratchPage(game, ad.fileName, contentArea);
    popup.listener = [this, ad](const std::string& url) { return follow(ad, url); };
    game.engine.webPopup.show(*this, std::move(popup));
}

bool ChartBoost::follow(const Interstitial& ad, const std::string& url) {
    const std::vector<std::string> pieces = utils::split(url, '/');
    if (pieces.size() < 3) return false;
    if (pieces[0] != "chartboost:") return true;
    if (pieces[2] != "link") return pieces[2] != "close";

    const std::string target = ad.deep_url.value_or(pieces.size() > 3 ? decode(pieces[3]) : "");
    request("click", ad.click, [this, target](const HttpResponse&) {
        if (!target.empty()) openWebAddress(game.engine.backend, target);
    });
    return false;
}

}  // namespace vex
