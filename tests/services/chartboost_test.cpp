/*
 * Checks the interstitial service from its signed requests to the page it shows and the links it
 * opens. The fixture starts the services, which report the install at once; a test then sets a
 * reply, loads an ad and settles. The page is written to a file in the temporary directory and
 * shown from there, so tests look at the file as well as the web view. Navigating the web view
 * stands for what a player does on the page.
 */
#include "assets/json.h"
#include "core/ui/screen_params.h"
#include "engine/base/digest.h"
#include "online_game.h"

namespace vex {
namespace {

using testing::ElementsAre;

const std::string getPath = "/api/get.json";
const std::string clickPath = "/api/click.json";

class Interstitials : public OnlineGame {
protected:
    Interstitials() {
        // The address, id and signature come before start(), since the install request already
        // uses them.
        game.vars.CBApiUrl = server.url();
        game.vars.CBAppId = "id";
        game.vars.CBAppSignature = "secret";
        start();
    }

    void deliver(const Json& changes = Json::object()) {
        // Patching a copy leaves the shared ad as it was; a null change removes the key.
        Json reply = ad;
        reply.merge_patch(changes);
        server.on(getPath, Server::reply(reply.dump()));
        load();
    }

    void load() {
        services->chartBoost.loadInterstitial();
        settle();
    }

    // The second </head> shows that only the first is used for the insertion, and the line break
    // in "to" puts the encoding to the test.
    const Json ad{
        {"status", 200}, {"html", "a</head>b</head>"}, {"creative", "c1"}, {"to", "x\ny"}, {"cgn", 42}};
};

TEST_F(Interstitials, RequestsAreSortedEncodedAndSigned) {
    deliver();
    navigate("chartboost://link");
    // The digest is taken over the plain values, as in dev-1, while the address carries them
    // encoded, as in dev%2D1.
    const auto tail = [](const std::string& text) {
        return "uuid=dev%2D1&signature=" +
               md5Hex("controller:api;action:" + text + "uuid:dev-1;app:id;signature:secret;") + "&app=id";
    };
    EXPECT_EQ(server.requests("/api/install.json").at(0).target,
              "/api/install.json?model=Test+Pad&os=1%2E0&" + tail("install;model:Test Pad;os:1.0;"));
    EXPECT_EQ(server.requests(getPath).at(0).target, getPath + "?location=Default&model=Test+Pad&os=1%2E0&" +
                                                         tail("get;location:Default;model:Test Pad;os:1.0;"));
    // The line break is %0D%0A in the address but a bare \n in the digest.
    EXPECT_EQ(server.requests(clickPath).at(0).target,
              clickPath + "?cgn=42&creative=c1&model=Test+Pad&os=1%2E0&to=x%0D%0Ay&" +
                  tail("click;cgn:42;creative:c1;model:Test Pad;os:1.0;to:x\ny;"));
}

TEST_F(Interstitials, ThePageFillsTheScreenUntilAnAddressClosesIt) {
    // The last address has the word "close" as its host, but another scheme, so it does not count
    // as the command.
    const std::pair<std::string, bool> staysOpen[] = {{"chartboost://close", false},
                                                      {"about:blank", false},
                                                      {"chartboost://other", true},
                                                      {"https://close/link", true}};
    for (const auto& [url, stays] : staysOpen) {
        deliver();
        EXPECT_EQ(backend.webView->area, contentArea);
        EXPECT_THAT(backend.webView->loaded,
                    ElementsAre(fileUrl(backend.directories().temporary / "c1.html")));
        navigate(url);
        EXPECT_EQ(game.engine.webPopup.isOpen(), stays) << url;
    }
    EXPECT_THAT(scratchFile("c1.html"),
                testing::MatchesRegex("a<style[^<]*#wrapper[^<]*</style></head>b</head>"));
}

TEST_F(Interstitials, ALinkOpensItsWebTargetEvenIfTheReportFails) {
    // The targets are percent-encoded. Each one closes the page, but only the https one reaches
    // the browser.
    for (const char* target : {"https%3A%2F%2Fshop.example%2F", "", "file%3A%2F%2F%2Fetc%2Fpasswd", "--help",
                               "javascript%3Aalert%281%29", "data%3Atext%2Fhtml%2C%3Cb%3E"}) {
        deliver();
        navigate(std::string("chartboost://link/") + target);
        EXPECT_FALSE(backend.webView);
    }
    testing::internal::CaptureStderr();
    // A deep_url takes the place of the link's own target, even when it is not opened itself: the
    // https link below adds nothing to the opened addresses.
    for (const char* deepUrl :
         {"market://game", "JavaScript:alert(document.cookie)", "HTTP://shop.example/b"}) {
        deliver({{"deep_url", deepUrl}});
        navigate("chartboost://link/https%3A%2F%2Fshop.example%2F");
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // The log names the scheme, in lower case, but not the rest of the address.
    EXPECT_THAT(log, testing::HasSubstr("\"javascript\""));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("cookie")));
    // Six targets and three deep links make nine reports, opened or not.
    EXPECT_EQ(server.requests(clickPath).size(), 9u);
    EXPECT_THAT(backend.openedUrls, ElementsAre("https://shop.example/", "HTTP://shop.example/b"));
}

TEST_F(Interstitials, ACreativeCannotNameAPath) {
    const Path temporary = backend.directories().temporary;
    // One name climbs out of the directory and the other is absolute, which would replace the
    // directory when joined to it. The report still carries the name unchanged.
    for (const std::string& creative : {std::string("../out"), (temporary.parent_path() / "out").string()}) {
        deliver({{"creative", creative}});
        EXPECT_FALSE(exists(temporary.parent_path() / "out.html"));
        navigate("chartboost://link");
        EXPECT_EQ(server.requests(clickPath).back().get_param_value("creative"), creative);
    }
}

TEST_F(Interstitials, BadRepliesShowNothing) {
    forEachBadReply(getPath, ad.dump(), [&] { load(); });
    // These arrive with a good HTTP status, so the body itself must be judged: a bad status, no
    // html, and html that is no string.
    for (const Json& changes : {Json{{"status", 404}}, Json{{"html", nullptr}}, Json{{"html", {1, 2}}}})
        deliver(changes);
    // Nesting this deep could exhaust the stack of a recursive parser.
    for (const std::string& body : {garbage, std::string(100'000, '[') + std::string(100'000, ']')}) {
        server.on(getPath, Server::reply(body));
        load();
    }
    EXPECT_FALSE(backend.webView);
    EXPECT_TRUE(is_empty(backend.directories().temporary));
}

TEST_F(Interstitials, TheyKeepAwayFromTheLevelAndTheWayThere) {
    struct Blank : Screen {
        Blank(Engine& engine, const LoadingParams&) : Screen(engine) {}
    };
    game.sceneManager.define<Blank, LoadingParams>();
    server.on(getPath, Server::reply(ad.dump()));
    services->chartBoost.loadInterstitial();
    // The change begins while the request is still out, so the reply arrives on the way to the
    // loading screen. The page is written but not shown.
    game.sceneManager.changeScene(LoadingParams{}, Effect::fade);
    settle();
    EXPECT_FALSE(backend.webView);
    EXPECT_NE(scratchFile("c1.html"), "(missing)");

    bench.run(1s);
    // With the loading screen in place, a further load sends no request.
    load();
    EXPECT_EQ(server.requests(getPath).size(), 1u);
}

}  // namespace
}  // namespace vex
