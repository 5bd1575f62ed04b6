// The real window with the real web view, worked by a real pointer. It needs a display of its own.

#include <SDL.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <signal.h>

#include "assets/json.h"
#include "engine/sdl/sdl_backend.h"
#include "services/services.h"
#include "support/loopback_server.h"

namespace vex {
namespace {

// The longest that one runUntil() may take before it gives up.
constexpr Millis patience = 90s;
constexpr Millis clickInterval = 500ms;

class RealWebView : public testing::Test {
protected:
    // Called from backend's initializer, so the hints and the environment are in place before the
    // backend is constructed.
    static WindowOptions window(const Path& documents) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // Keeps a configured proxy from taking the requests to the local servers; the second
        // address is the one where nobody listens.
        setenv("no_proxy", "127.0.0.1,127.0.0.2", true);

        // Or a desktop's services would be started for the display, and be waited for.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", true);
        setenv("NO_AT_BRIDGE", "1", true);
        // The content is drawn at twice its size: 480 by 320 becomes 960 by 640, which leaves 100
        // pixels on the left and on the right.
        return {.title = "Web view test", .size = {1160, 640}, .documents = documents};  // with margins
    }

    /// Runs the game until the condition holds, and calls `nudge` now and then meanwhile.
    bool runUntil(
        const std::function<bool()>& condition, const std::function<void()>& nudge = [] {}) {
        // Owns both the timer and the frame handler, so neither outlives this call and its
        // captured references.
        Lifetime waiting;
        const Millis deadline = engine.now() + patience;
        engine.timers.every(waiting, clickInterval, nudge);
        engine.enterFrame.connect(waiting, [&](FrameEvent& frame) {
            if (!condition() && frame.time < deadline) return;
            // The quit event is what makes backend.run() return, whether the condition holds or
            // the time is up.
            SDL_Event quit{.type = SDL_QUIT};
            SDL_PushEvent(&quit);
            // Ends the handler at once, so that no second quit event is queued that could cut the
            // next run short.
            waiting.expire();
        });
        backend.run(engine);
        // Asked again, since the loop also ends at the deadline; this tells success from a
        // timeout.
        return condition();
    }

    bool runUntilAskedFor(
        const std::string& path, const std::function<void()>& nudge = [] {}) {
        return runUntil([&] { return !server.requests(path).empty(); }, nudge);
    }

    // Returns void because ASSERT_EQ needs it. A failure leaves only this function, and the caller
    // goes on.
    static void xdotool(const std::string& commands) {
        ASSERT_EQ(std::system(("xdotool " + commands).c_str()), 0);
    }

    /// Asks SDL, as a search of the display fails if the view's window goes in the middle of it.
    static SDL_Point windowCorner() {
        // Window ids count up from 1, so this finds the first window that exists. It needs one to
        // be open, or the loop would not end.
        Uint32 id = 1;
        while (!SDL_GetWindowFromID(id)) ++id;
        SDL_Point corner{};
        SDL_GetWindowPosition(SDL_GetWindowFromID(id), &corner.x, &corner.y);
        return corner;
    }

    /// At a point of the content area, after which it may press keys.
    static void click(Vec2 point, const std::string& keys = "") {
        const SDL_Point corner = windowCorner();
        // Turns content units into screen pixels: {460, 300} becomes 1020 right of the window's
        // corner and 600 below it.
        xdotool(fmt::format("mousemove {} {} click 1", corner.x + 100 + 2 * point.x, corner.y + 2 * point.y));
        if (!keys.empty()) xdotool("key " + keys);
    }

    /// The web view's process, which is this one's only child; 0 if there is none.
    static pid_t viewProcess() {
        // Lists the children of the calling thread. atoi takes the first number and gives 0 for an
        // empty text.
        return std::atoi(readFile("/proc/thread-self/children").value_or("").c_str());
    }

    // The order matters: backend needs the documents folder and game needs backend. Destruction
    // runs the other way, so the server is still there while the game shuts down.
    LoopbackServer server;
    TemporaryDirectory documents;
    SdlBackend backend{window(documents.path())};
    Game game{backend, {}, 1};
    Engine& engine = game.engine;
};

TEST_F(RealWebView, AnInterstitialReadsNoFileAndClosesByItsLink) {
    const Path secret = documents.path() / "secret.js";
    // If the page manages to run this file as a script, it gives itself away by asking for /leak.
    writeFileSafely(secret, "new Image().src = '" + server.url("/leak") + "'");
    // The page tries the file as a script, as a frame, and by fetch and eval. It asks for /tried
    // after the fetch has either worked or failed.
    const std::string html = fmt::format(
        R"(<html><head><script src="{0}"></script></head><body><div id="wrapper"><iframe src="{0}"></iframe>
           <a href="chartboost://close" style="position:absolute; left:440px; top:280px; width:40px; height:40px"></a>
           </div><script>fetch("{0}").then(reply => reply.text()).then(eval, () => 0)
                             .then(() => new Image().src = "{1}")</script></body></html>)",
        fileUrl(secret), server.url("/tried"));
    server.on("/api/get.json", LoopbackServer::reply(Json{{"status", 200}, {"html", html}}.dump()));
    game.vars.CBApiUrl = server.url();
    Services services(game);

    services.chartBoost.loadInterstitial();
    // Waits for the attempts to be over; without this the check that /leak was not asked for could
    // pass too early.
    ASSERT_TRUE(runUntilAskedFor("/tried"));
    EXPECT_TRUE(engine.webPopup.isOpen());
    // The link covers 440 to 480 across and 280 to 320 down, so the click falls in its middle. It
    // is repeated until the popup closes.
    EXPECT_TRUE(runUntil([&] { return !engine.webPopup.isOpen(); }, [] { click({460, 300}); }));
    EXPECT_TRUE(server.requests("/leak").empty());
    EXPECT_TRUE(runUntil([] { return viewProcess() == 0; }));
}

TEST_F(RealWebView, ASignInThroughAFormEndsInAPostAndItsReward) {
    server.on("/oauth/request_token", LoopbackServer::reply("oauth_token=req&oauth_token_secret=a"));
    // Keys can overtake the click that gives the field the focus, and they are pressed again and again.
    server.on("/oauth/authorize", LoopbackServer::reply(R"(<form method="post" action="/allow"
        onsubmit="if (!this.user.value || this.isSent) return false; this.isSent = true">
        <input name="user" style="position:absolute; left:400px; top:240px; width:40px; height:20px"></form>)"));
    // This is the callback address set below, with the verifier that the sign-in needs for its
    // access token.
    server.on("/allow", LoopbackServer::redirect(server.url("/back?oauth_token=req&oauth_verifier=v")));
    server.on("/oauth/access_token", LoopbackServer::reply("oauth_token=acc&oauth_token_secret=b"));
    server.on("/1/statuses/update.json", LoopbackServer::reply("{}"));
    game.vars.twitterOAuthUrl = game.vars.twitterApiUrl = server.url();
    game.vars.twitterCallbackUrl = server.url("/back");
    Services services(game);

    services.social.twitterGetFreeJuiceReward();
    // The point counts from the corner of the content area, while the field's position in the form
    // counts from the corner of the page.
    ASSERT_TRUE(runUntilAskedFor("/allow", [] { click({435, 285}, "x Return"); }));
    // Several rounds of keys may have landed before the form went off, so the name can be "x" or
    // "xx".
    EXPECT_THAT(server.requests("/allow").at(0).get_param_value("user"), testing::StartsWith("x"));
    EXPECT_TRUE(runUntil([&] { return !engine.webPopup.isOpen(); }));
    EXPECT_EQ(game.user_data.juice, 500);
    // Exactly one post, however often the clicks and keys were repeated.
    EXPECT_EQ(server.requests("/1/statuses/update.json").size(), 1u);
    // The popup's end has to come from seeing the callback address, for the page behind it is
    // never fetched.
    EXPECT_TRUE(server.requests("/back").empty());
}

TEST_F(RealWebView, ALoginsRedirectKeepsItsFragment) {
    server.on("/login", [](const httplib::Request& request, httplib::Response& response) {
        // The token is only in the fragment, which a browser does not send to a server. The game
        // can learn it only from the address that the web view reaches.
        response.set_redirect(request.get_param_value("redirect_uri") +
                              "#access_token=t&state=" + request.get_param_value("state"));
    });
    game.vars.siteUrl = game.vars.fbGraphUrl = server.url("/");
    game.vars.fbLoginUrl = server.url("/login");
    Services services(game);
    services.social.fbPostGameScore();
    ASSERT_TRUE(runUntilAskedFor("/me/feed"));
    EXPECT_EQ(server.requests("/me/feed").at(0).get_param_value("access_token"), "t");
}

TEST_F(RealWebView, ALinkForANewWindowLoadsInPlaceButRunsNoScriptThere) {
    // A second server has another port and is therefore another origin than the page that frames
    // it.
    LoopbackServer stranger;
    server.on("/page",
              LoopbackServer::reply(fmt::format("<iframe src='{}'></iframe>", stranger.url("/frame"))));
    // The link fills the frame, so the click is sure to hit it. The first click follows the
    // javascript address, and the timeout then changes the link to /next for later clicks.
    stranger.on("/frame", LoopbackServer::reply(fmt::format(
                              R"html(<a target="_blank" href="javascript:void fetch('{}')"
           onclick="setTimeout(() => this.href = '{}')" style="position:fixed; inset:0"></a>)html",
                              server.url("/stolen"), server.url("/next"))));
    engine.webPopup.show(game, {.area = contentArea, .url = server.url("/page")});
    // A request for /next shows that the script address had its turn before, so the check on
    // /stolen does not come too early.
    ASSERT_TRUE(runUntilAskedFor("/next", [] { click({100, 80}); }));
    EXPECT_TRUE(server.requests("/stolen").empty());
}

TEST_F(RealWebView, OneThatDiesOrCannotLoadCountsAsClosed) {
    int losses = 0;
    server.on("/page", LoopbackServer::reply("<p>Hello"));
    engine.webPopup.show(game,
                         {.area = contentArea, .url = server.url("/page"), .onLost = [&] { ++losses; }});
    ASSERT_TRUE(runUntilAskedFor("/page"));
    const pid_t process = viewProcess();
    // Guards the kill below: a process id of 0 would send the signal to the test's own process
    // group.
    ASSERT_GT(process, 0);
    kill(process, SIGKILL);
    // Exactly one report is expected for the killed process.
    EXPECT_TRUE(runUntil([&] { return losses == 1; }));

    // A port that is merely free could be taken by another test.
    const std::string nobodyListens = fmt::format("http://127.0.0.2:{}/", server.port);
    engine.webPopup.show(game, {.area = contentArea, .url = nobodyListens, .onLost = [&] { ++losses; }});
    EXPECT_TRUE(runUntil([&] { return losses == 2; }));
    EXPECT_FALSE(engine.webPopup.isOpen());
}

}  // namespace
}  // namespace vex
