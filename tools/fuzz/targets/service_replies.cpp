// The input is what the servers say: texts with a form feed between them. They answer the game's requests in
// turn, over and over, and the web pop-up is sent to each as an address. A text may open with "=404" or
// another status. The first byte chooses the service that is at work.

#include "core/utils.h"
#include "engine/base/log.h"
#include "fuzz/desk.h"
#include "fuzz/fuzz.h"
#include "services/services.h"

namespace vex {
namespace {

constexpr int framesToRun = 12;
constexpr char drawnBanner = '7';                 // drawing is slow, so only this first byte asks for it
constexpr std::string_view loginState = "STATE";  // stands for the secret that a true redirect would repeat

Settings everyServiceOn() {
    Settings settings;
    for (std::string* address : {&settings.BanrotaURL, &settings.admobUrl, &settings.inmobiUrl,
                                 &settings.inneractiveUrl, &settings.CBApiUrl, &settings.twitterApiUrl,
                                 &settings.twitterOAuthUrl, &settings.fbLoginUrl, &settings.fbGraphUrl}) {
        *address = "https://server.example";
    }
    return settings;
}

HttpResponse asReply(const std::string& text) {
    if (text.size() < 4 || text[0] != '=') return {200, text};
    return {std::atoi(text.substr(1, 3).c_str()), text.substr(4)};
}

void followLinks(ScriptedWebView& view, std::vector<std::string> addresses) {
    const std::optional<Url> page = Url::parse(view.url);
    const std::string state = page ? fieldValue(decodeFields(page->query), "state") : "";
    for (std::string& address : addresses) {
        if (const auto at = address.find(loginState); at != address.npos)
            address.replace(at, loginState.size(), state);
        view.navigate(address);
    }
}

void draw(HeadlessBackend& backend, Engine& engine) {
    try {
        backend.snapshot(engine);
    } catch (const DataError&) {
        // A damaged picture. The window decodes it on arrival and turns it down there; here it waits until
        // now.
    }
}

void converse(char service, const std::vector<std::string>& texts) {
    auto& [backend, game] = fuzz::Desk::shared();
    backend.http().answer = nullptr;
    game.engine.random = Random(1);
    game.vars = GameVars(everyServiceOn(), "en");
    game.user_data = {};
    game.user_data.levels_data["1"];  // counts as loaded
    Services services(game);
    backend.step(game.engine);  // the requests of the start-up fail

    backend.http().answer = [&texts, next = 0u](const HttpRequest&) mutable {
        return asReply(texts[next++ % texts.size()]);
    };
    switch (service & 3) {
        case 0: services.chartBoost.loadInterstitial(); break;
        case 1: services.social.fbGetFreeJuiceReward(); break;
        case 2: services.social.twitterGetFreeJuiceReward(); break;
        case 3: services.banrota->initFromUrl(game.vars.BanrotaURL, [&](bool) { services.banrota->show(); });
    }

    for (int frame = 0; frame < framesToRun; ++frame) {
        backend.step(game.engine, 500ms);
        if (backend.webView && backend.webView->loaded.size() == 1) followLinks(*backend.webView, texts);
    }
    if (service == drawnBanner) draw(backend, game.engine);

    // The game lasts longer than these services, so nothing of theirs may stay open.
    while (backend.webView) {
        backend.webView->crash();
        backend.step(game.engine);
    }
    while (game.engine.alerts.current()) {
        backend.tap(game.engine, game.engine.alerts.buttonPosition(0));
        backend.step(game.engine, 500ms);
    }
    backend.tap(game.engine, {10, 10});

    fuzz::require(game.user_data.juice <= FreeJuiceReward{}.reward, "a reward is given once");
}

}  // namespace
}  // namespace vex

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto texts = vex::utils::split(vex::fuzz::asText(data + 1, size - 1), '\f');
    if (!texts.empty()) vex::converse(static_cast<char>(data[0]), texts);
    return 0;
}
