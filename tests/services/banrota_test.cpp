/*
 * Runs the banner service against a loopback server that plays both the configuration host and the
 * ad networks. A test sets the replies, starts the services with a configuration, then moves time
 * on by whole cycles and checks which networks were asked and what became of the banner. Addresses
 * and the configuration must be in place before the start, because starting already fetches. The
 * last test needs no server and hands a response to the service directly.
 */
#include "assets/json.h"
#include "online_game.h"
#include "services/banrota/plugins.h"

namespace vex {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const std::string configPath = "/banrota-init.txt";

/// Three networks whose backfill order is the order of the list, with changes.
std::string configuration(const std::array<double, 3>& weights, const Json& changes = Json::object()) {
    // The delay matches the step in nextCycle(), so one step makes the next request due.
    Json config{{"animation", {{"enabled", false}}}, {"adDelay", 100'000}};
    for (int i = 0; const std::string name : {"admob", "inmobi", "inneractive"}) {
        config["networks"].push_back(
            {{"name", "banrota_" + name},
             {"weight", weights[i]},
             {"backfillpriority", i},
             {"networkParams", {{"clientKey", "k"}, {"publisherId", "p"}, {"test", true}}}});
        ++i;
    }
    // Neither of these two entries may show up in weights(), and the 50 must not enter the total.
    config["networks"].push_back({{"name", "banrota_admob"}, {"enabled", false}});
    config["networks"].push_back({{"name", "unknown"}, {"weight", 50}, {"backfillpriority", 0}});
    // A merge patch removes a key whose change is null and replaces a list whole, while objects
    // merge key by key.
    config.merge_patch(changes);
    return config.dump();
}

class Banners : public OnlineGame {
protected:
    Banners() {
        // The addresses must be set before start(). The paths /1, /2 and /3 number the networks
        // for asked().
        game.vars.BanrotaURL = server.url(configPath);
        game.vars.admobUrl = server.url("/1");
        game.vars.inmobiUrl = server.url("/2");
        game.vars.inneractiveUrl = server.url("/3");
    }

    Banrota& startWith(const std::string& config) {
        server.on(configPath, Server::reply(config));
        start();
        // Dropping the requests of the launch leaves only later ones for asked() to report.
        backend.http().requests.clear();
        return *services->banrota;
    }

    std::vector<int> weights() {
        std::vector<int> all;
        for (const auto& network : services->banrota->networks()) all.push_back(network.weight);
        return all;
    }

    /// The numbers of the networks that have been asked since the last call.
    std::string asked() {
        settle();
        std::string order;
        // Taking the list out leaves it empty for the next call. Requests to /2, /1 and /3 read as
        // "213".
        for (const HttpRequest& request : std::exchange(backend.http().requests, {})) {
            order += Url::parse(request.url).value().path.substr(1);
        }
        return order;
    }

    void nextCycle() {
        bench.step(100'000s);
        settle();
    }

    std::string cache() { return readFile(game.engine.documents().pathOf("banrota.cache")).value(); }
};

TEST_F(Banners, EveryLaunchFetchesTheConfigurationAndLaterCallsUseTheCache) {
    // An older cache is already there, yet the launch must fetch and overwrite it.
    writeFileSafely(game.engine.documents().pathOf("banrota.cache"), configuration({1, 1, 1}));
    Banrota& banrota = startWith(configuration({50, 20, 10}));
    EXPECT_EQ(server.requests(configPath).at(0).target, configPath + "?1700000000");
    // 50 + 20 + 10 = 80 is scaled up to 100: 62.5, 25 and 12.5 become 63, 25 and 12, which still
    // add up to 100.
    EXPECT_THAT(weights(), ElementsAre(63, 25, 12));
    EXPECT_EQ(cache(), configuration({50, 20, 10}));

    // At exactly 3600 seconds the cache still serves; a second later, below, the server is asked
    // again.
    backend.setWallClock(game.vars.BanrotaCacheLastAccessTime + 3600);
    banrota.initFromCache(game.vars.BanrotaURL);
    EXPECT_TRUE(backend.http().requests.empty());

    server.on(configPath, Server::reply(configuration({70, 40, 10})));
    bench.run(1s);
    banrota.initFromCache(game.vars.BanrotaURL);
    settle();
    // This total of 120 is above 100, and the weights stay as they are.
    EXPECT_THAT(weights(), ElementsAre(70, 40, 10));
}

TEST_F(Banners, ABadConfigurationChangesNothing) {
    Banrota& banrota = startWith(garbage);
    banrota.show();
    EXPECT_EQ(asked(), "");
    forEachBadReply(configPath, configuration({1, 1, 1}), [&] {
        banrota.initFromCache(game.vars.BanrotaURL);
        settle();
    });
    EXPECT_THAT(weights(), ElementsAre());
    EXPECT_EQ(cache(), "");

    // A good configuration goes in first, so that a rejected one which changed something would
    // show in the weights.
    ASSERT_TRUE(banrota.initFromJson(configuration({70, 30, 0})));
    // Refused in turn: a total of zero, a negative weight, a fraction, a number too large for an
    // int, no animation, networks that are no list, a network that is no object, a delay of zero,
    // and a list at the top.
    for (const std::string& text :
         {configuration({0, 0, 0}), configuration({-5, 5, 5}), configuration({1.5, 1, 1}),
          configuration({1e30, 1, 1}), configuration({1, 1, 1}, {{"animation", nullptr}}),
          configuration({1, 1, 1}, {{"networks", "none"}}), configuration({1, 1, 1}, {{"networks", {1}}}),
          configuration({1, 1, 1}, {{"adDelay", 0}}), std::string("[]")}) {
        EXPECT_FALSE(banrota.initFromJson(text)) << text;
    }
    EXPECT_THAT(weights(), ElementsAre(70, 30, 0));
}

TEST_F(Banners, EachCycleBackfillsInPriorityOrderUntilTheBannerIsHidden) {
    Banrota& banrota = startWith(configuration({0, 100, 0}));
    banrota.show();
    banrota.show();
    // Network 2 has all the weight and comes first, then 1 and 3 follow by priority. The second
    // show() starts no second round.
    EXPECT_EQ(asked(), "213");
    const httplib::Request request = server.requests("/1").at(0);
    EXPECT_EQ(request.target, "/1?publisherId=p&test=true&device=dev-1&platform=ios");
    EXPECT_THAT(request.get_header_value("User-Agent"), HasSubstr("iPhone"));

    // A network that answers badly counts as one without an ad, so the whole round is asked again.
    // Afterwards the good reply is in place and network 2 suffices.
    forEachBadReply("/2", R"({"html": "ad"})", [&] {
        nextCycle();
        EXPECT_EQ(asked(), "213");
    });
    nextCycle();
    EXPECT_EQ(asked(), "2");
    EXPECT_TRUE(backend.webView);

    game.hideAds();
    EXPECT_FALSE(backend.webView);
    nextCycle();
    EXPECT_EQ(asked(), "");

    // The request is already out when the banner is hidden, so its reply must not open a web view.
    banrota.show();
    banrota.hide();
    EXPECT_EQ(asked(), "2");
    EXPECT_FALSE(backend.webView);
}

TEST_F(Banners, AWebBannerEscapesItsAddressesAndOpensLinksInTheBrowser) {
    Banrota& banrota = startWith(configuration({100, 0, 0}, {{"useWebView", true}}));
    // The quote and the angle brackets would end the attribute early if they reached the page
    // unescaped.
    server.on("/1", Server::reply(R"({"imageUrl": "i.png'><script>", "adUrl": "https://a.example/?a&b"})"));
    banrota.setPosition({0, 265});
    banrota.show();
    settle();
    EXPECT_EQ(scratchFile("webview.html"),
              R"(<html><head><meta name="viewport" content="width=320; user-scalable=0;"/></head>)"
              R"(<body style="margin:0; padding:0;"><a href='https://a.example/?a&#38;b'>)"
              R"(<img src='i.png&#39;&#62;&#60;script&#62;'/></a></body></html>)");
    EXPECT_EQ(backend.webView->area, Rect::at({0, 265}, {320, 50}));
    navigate("https://a.example/?a&b");
    EXPECT_FALSE(backend.webView);
    EXPECT_THAT(backend.openedUrls, ElementsAre("https://a.example/?a&b"));
}

TEST_F(Banners, AnImageSlidesInTakesTapsAndOutlastsABrokenOne) {
    const Json animation{{"enabled", true}, {"targetx", 0}, {"targety", -200}, {"duration", 200'000}};
    Banrota& banrota = startWith(configuration({100, 0, 0}, {{"animation", animation}}));
    server.on("/1",
              Server::reply(Json{{"imageUrl", server.url("/ad")}, {"adUrl", "https://a.example/"}}.dump()));
    server.on("/ad", Server::reply(game.engine.readResource("images_iphone/ui/btn_claim.png")));
    const auto isTappable = [&] {
        // Emptying the list makes each call judge its own tap alone.
        bench.tap({110, 110});
        return !std::exchange(backend.openedUrls, {}).empty();
    };
    banrota.setPosition({100, 100});
    banrota.show();
    settle();
    EXPECT_FALSE(isTappable());
    bench.step(100s);
    EXPECT_TRUE(isTappable());

    nextCycle();
    // The banner of a later cycle is not yet under this point after 100 seconds, only after 200.
    bench.step(100s);
    EXPECT_FALSE(isTappable());
    bench.step(100s);
    EXPECT_TRUE(isTappable());

    // The new picture cannot be read, so the previous banner stays and still takes taps.
    server.on("/ad", Server::reply(garbage));
    nextCycle();
    bench.step(100s);
    EXPECT_TRUE(isTappable());
    banrota.hide();
    EXPECT_FALSE(isTappable());
}

TEST_F(Banners, OnlyTheWebAddressesOfAnAdReachTheBrowser) {
    Banrota& banrota = startWith(configuration({100, 0, 0}));
    server.on("/1", Server::reply(R"({"html": "ad"})"));
    banrota.setPosition({100, 100});
    banrota.show();
    settle();
    // Every address closes the web view, but only http and https go on to the browser, in upper or
    // lower case. The next cycle brings a new web view for the next address.
    for (const char* url : {"javascript:alert(document.cookie)", "data:text/html,<b>",
                            "intent://x#Intent;end", "HTTPS://a.example/", "http://b.example/"}) {
        navigate(url);
        EXPECT_FALSE(backend.webView) << url;
        nextCycle();
    }
    EXPECT_THAT(std::exchange(backend.openedUrls, {}),
                ElementsAre("HTTPS://a.example/", "http://b.example/"));

    server.on("/ad", Server::reply(game.engine.readResource("images_iphone/ui/btn_claim.png")));
    // The same rule holds for a tap on a picture, which opens no web view.
    for (const char* url : {"javascript:alert(1)", "https://c.example/"}) {
        server.on("/1", Server::reply(Json{{"imageUrl", server.url("/ad")}, {"adUrl", url}}.dump()));
        nextCycle();
        bench.tap({110, 110});
    }
    EXPECT_THAT(backend.openedUrls, ElementsAre("https://c.example/"));
}

TEST(BannerPages, FitTheDeviceAndMayHaveThePluginsOwnListener) {
    struct Lenient : BannerPlugin {
        void init(const NetworkParams&) override {}
        void requestAd() override {}
        // Returning true for every address keeps the web view open, where the other tests see it
        // close.
        UrlListener customWebPopupListener() override {
            return [](const std::string&) { return true; };
        }
    };
    const auto makePlugins = [](Game&, Banrota&) {
        BannerPlugins plugins;
        plugins["banrota_admob"] = std::make_unique<Lenient>();
        return plugins;
    };
    // The first screen is 1200 / 480 = 2.5 pixels per unit, which becomes the page's scale. In the
    // second, 960 / 480 = 2, so an unscaled page of 320 pixels takes up only 160 units.
    const std::tuple<HeadlessOptions, bool, Rect, std::string> cases[] = {
        {{.windowSize{1200, 800}, .model = "iPad"},
         false,
         Rect::at({}, {320, 50}),
         "width=320; initial-scale=2.5;"},
        {{.windowSize{960, 640}, .model = "iPad"},
         true,
         Rect::at({}, {160, 25}),
         "width=160; initial-scale=1;"},
        {{.windowSize{1920, 1280}, .platformName = "Android"},
         false,
         Rect::at({79.5, 11.5}, {161, 27}),
         "maximum-scale=2;"},
    };
    for (const auto& [device, dontScale, area, viewport] : cases) {
        BareGame bench(device);
        Banrota banrota(bench.game, makePlugins);
        banrota.initFromJson(configuration({100, 0, 0}, {{"dontScaleOnIPAD", dontScale}}));
        banrota.show();
        // The plugin's requestAd() does nothing, so the test delivers the ad itself.
        banrota.adResponse({.available = true, .htmlContent = ""});
        bench.backend.webView->navigate("https://a.example/");
        bench.run(100ms);
        ASSERT_TRUE(bench.backend.webView);
        EXPECT_EQ(bench.backend.webView->area, area);
        EXPECT_THAT(banrota.viewportMetaTagForPlatform(), HasSubstr(viewport));
    }
}

}  // namespace
}  // namespace vex
