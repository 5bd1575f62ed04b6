/*
 * Follows posts to Facebook and Twitter from the sign-in page to the alert, the achievement and
 * the free juice. The loopback server plays both sites, and a test plays the player by sending the
 * web view to the address at which a sign-in ends. A token from one sign-in serves later posts, so
 * the first post in a test goes through the page and the following ones do not. Failures are tried
 * at every stage, and none may bring a reward.
 */
#include <future>
#include <regex>

#include "core/ui/screen_params.h"
#include "online_game.h"
#include "services/achievements.h"

namespace vex {
namespace {

using testing::ElementsAre;

const std::string failed = "Post failed.";
const std::string rewarded = "You just got 500 Drops of Zoraza Duvar for FREE!";
const std::string alreadyRewarded = "You already got free Zoraza Duvar for your post.";
const std::string site = "https://vexbane.example/";

const std::string feedPath = "/graph/me/feed";
const std::string requestPath = "/oauth/request_token";
const std::string accessPath = "/oauth/access_token";
const std::string statusPath = "/api/1/statuses/update.json";
const std::string feedReply = R"({"id": "1"})";
// The secret has an equals sign of its own, so a field must be split at the first one only.
const std::string requestReply =
    "oauth_token=req&oauth_token_secret=req=secret&oauth_callback_confirmed=true";
// The token is not the first field here, so it has to be found by name.
const std::string accessReply = "user_id=7&oauth_token=acc&oauth_token_secret=accsecret";
const std::string allowed = site + "?oauth_token=req&oauth_verifier=ver";

class Posts : public OnlineGame {
protected:
    Posts() {
        // All addresses, keys and replies are set before start(), which builds the services from
        // the variables as they are then.
        GameVars& vars = game.vars;
        vars.fbLoginUrl = server.url("/login");
        vars.fbGraphUrl = server.url("/graph");
        vars.fbAppId = "123";
        vars.twitterOAuthUrl = server.url("/");
        vars.twitterApiUrl = server.url("/api");
        vars.consumer_key = "key";
        vars.consumer_secret = "secret";
        vars.currentLevel = {.name = "7", .scoreTotal = 1500};
        // The 75 seconds appear in the posts as 01:15.
        vars.currentGame = {.score = 9000, .levelsPassed = 3, .enemiesKilled = 80, .playTime = 75};
        server.on(feedPath, Server::reply(feedReply));
        server.on(requestPath, Server::reply(requestReply));
        server.on(accessPath, Server::reply(accessReply));
        server.on(statusPath, Server::reply("{}"));
        game.loadLevels();
        game.loadUserData();
        game.eventLogged.connect(game, [this](const std::string& event) { events.push_back(event); });
        start();
    }

    Social& social() { return services->social; }
    bool isSocialUnlocked() {
        return services->gameNetwork.standing().unlocked.contains(socialAchievementId);
    }
    // This needs an open web view, since it reads the address of the login page.
    Fields loginQuery() { return decodeFields(Url::parse(backend.webView->url).value().query); }

    void logInIfAsked() {
        // The login's own state has to come back with the token, or the token is refused. The %2B
        // decodes to a plus sign, so the token is "t+1".
        if (backend.webView)
            navigate(site + "#access_token=t%2B1&state=" + fieldValue(loginQuery(), "state"));
        settle();
    }

    /// Whether a touch gets through to the screen, as it does once the sign-in frame has gone.
    bool isUncovered() {
        bool reached = false;
        // Declared after the flag, the owner ends before it, and the listener goes with the owner.
        const Lifetime owner;
        game.engine.touches.listen(owner, [&](const TouchEvent&) { return reached = true; });
        // The sign-in frame begins at x = 15, so this point lies beside it. The tap gets through
        // only if nothing covers the rest of the screen either.
        bench.tap({3, 300});
        return reached;
    }

    /// The OAuth parameters of the only request to a path, once its signature is checked as a server would.
    Fields verified(const std::string& path, const std::string& tokenSecret) {
        const httplib::Request request = server.requests(path).at(0);
        const std::string header = request.get_header_value("Authorization");
        const std::regex pair(R"re((\w+)="([^"]*)")re");
        // The signature covers the request's own parameters as well as those in the header, so
        // both go into one list.
        Fields fields(request.params.begin(), request.params.end());
        for (std::sregex_iterator match(header.begin(), header.end(), pair), end; match != end; ++match) {
            fields.emplace_back((*match)[1], (*match)[2]);  // the server has decoded it
        }
        const std::string signature = fieldValue(fields, "oauth_signature");
        // The signature cannot be part of what it signs.
        std::erase_if(fields, [](const auto& field) { return field.first == "oauth_signature"; });
        EXPECT_EQ(signature, oauth::signature(request.method, *Url::parse(server.url(path)), fields, "secret",
                                              tokenSecret));
        EXPECT_EQ(fieldValue(fields, "oauth_consumer_key"), "key");
        return fields;
    }

    // A request without the field adds an empty string, so the list still has one entry per
    // request.
    std::vector<std::string> sent(const std::string& path, const char* field) {
        std::vector<std::string> values;
        for (const auto& request : server.requests(path)) values.push_back(request.get_param_value(field));
        return values;
    }

    std::vector<std::string> events;
};

TEST_F(Posts, AFeedPostFollowsTheLoginAndUnlocksTheAchievement) {
    social().fbPostLevelScore();
    EXPECT_EQ(fieldValue(loginQuery(), "client_id"), "123");
    EXPECT_EQ(fieldValue(loginQuery(), "scope"), "publish_stream");
    logInIfAsked();
    // The parameters are compared as a multimap, so the order in which different names were sent
    // does not matter.
    EXPECT_EQ(server.requests(feedPath).at(0).params,
              (httplib::Params{{"message", "just completed Level 7 and scored 1500!"},
                               {"name", "Vexbane"},
                               {"caption", "Think you can beat my score of 1500? Hah, good luck!"},
                               {"link", site},
                               {"description", "Challenge Me! Download Vexbane Now."},
                               {"picture", game.vars.iconUrl},
                               {"access_token", "t+1"}}));
    EXPECT_EQ(dismissAlert(), "Your score has been posted to Facebook.");
    EXPECT_TRUE(isSocialUnlocked());
    EXPECT_TRUE(isUncovered());
    EXPECT_THAT(events, ElementsAre("In-game facebook post"));

    // The token is kept, so these two posts need no login.
    social().fbPostGameScore();
    settle();
    social().fbPostSurvivalScore();
    settle();
    EXPECT_THAT(sent(feedPath, "message"),
                ElementsAre(testing::_, "just completed 3 Levels, squashed 80 critters and scored 9000!",
                            "successfully defended food for 01:15 and scored 9000!"));
}

TEST_F(Posts, ALoginThatIsForgedRefusedOrLostPostsNothing) {
    social().fbPostLevelScore();
    // The state is right but the host is not, so nothing happens and the page stays open. The next
    // address has the right host and a wrong state, which ends the login with a failure.
    navigate("https://evil.example/#access_token=t&state=" + fieldValue(loginQuery(), "state"));
    navigate(site + "#access_token=t&state=guess");
    EXPECT_EQ(dismissAlert(), failed);

    social().fbPostLevelScore();
    // A player who declines gets no alert, while a page that crashes, below, does report a
    // failure.
    navigate(site + "?error=access_denied&state=" + fieldValue(loginQuery(), "state"));
    EXPECT_EQ(dismissAlert(), "");

    social().fbPostLevelScore();
    backend.webView->crash();
    settle();
    EXPECT_EQ(dismissAlert(), failed);
    EXPECT_TRUE(isUncovered());
    EXPECT_TRUE(server.requests(feedPath).empty());
}

TEST_F(Posts, NoBadFeedReplyEarnsTheReward) {
    // The login is answered only when a page is open, so the same steps serve the first attempt
    // and the later ones.
    const auto attempt = [&] {
        social().fbGetFreeJuiceReward();
        logInIfAsked();
        return dismissAlert();
    };
    forEachBadReply(feedPath, feedReply, [&] { EXPECT_EQ(attempt(), failed); });
    for (const std::string& body : {garbage, std::string("[]"), std::string("true")}) {
        server.on(feedPath, Server::reply(body));
        EXPECT_EQ(attempt(), failed);
    }
    // This error ends without an alert, unlike the plain error status above, but it earns just as
    // little.
    server.on(feedPath, Server::reply(R"({"error": {"code": 190}})", 400));
    EXPECT_EQ(attempt(), "");
    EXPECT_EQ(game.user_data.juice, 0);
    EXPECT_TRUE(game.user_data.freeJuiceRewards.facebook.active);
}

TEST_F(Posts, TwoPendingPostsEarnOneReward) {
    // This first post gets the login out of the way, so that both reward posts below go out at
    // once.
    social().fbPostLevelScore();
    logInIfAsked();
    dismissAlert();
    events.clear();

    // Both requests are out before either reply is handled. The first reply brings the reward, and
    // the second must notice that it has already been given.
    social().fbGetFreeJuiceReward();
    social().fbGetFreeJuiceReward();
    settle();
    EXPECT_EQ(dismissAlert(), rewarded);
    EXPECT_EQ(dismissAlert(), alreadyRewarded);
    social().fbGetFreeJuiceReward();
    EXPECT_EQ(dismissAlert(), alreadyRewarded);
    // One score and two rewards make three requests: the third call is answered from the record,
    // without a post or a click event.
    EXPECT_EQ(server.requests(feedPath).size(), 3u);
    EXPECT_THAT(events, ElementsAre("Free Juice Reward Click: facebook", "Free Juice Reward Click: facebook",
                                    "Free Juice Reward Received: facebook"));

    // Clearing the data and loading it again shows that the reward was saved and not just held in
    // memory.
    game.user_data = {};
    game.loadUserData();
    EXPECT_EQ(game.user_data.juice, 500);
    EXPECT_FALSE(game.user_data.freeJuiceRewards.facebook.active);
}

TEST_F(Posts, ARewardThatArrivesAfterTheStoreHasGoneIsCreditedAllTheSame) {
    // This app has an engine of its own on the shared backend. The fixture's settle() and
    // navigate() run the other game, so the steps below drive this engine directly.
    App app(backend, game.vars, 1);
    Engine& engine = app.game.engine;
    backend.run(engine, 3s);
    SceneManager& scenes = app.game.sceneManager;
    ASSERT_TRUE(scenes.openPopUp(StoreParams{.startOnFreeJuice = true}));

    std::promise<void> storeHasGone;
    // The handler holds the reply back until the store has closed. The future is shared because a
    // handler that can be copied cannot hold a plain one.
    server.on(feedPath, [gone = storeHasGone.get_future().share()](const auto&, httplib::Response& response) {
        gone.wait();
        response.body = feedReply;
    });
    app.services.social.fbGetFreeJuiceReward();
    backend.webView->navigate(site + "#access_token=t&state=" + fieldValue(loginQuery(), "state"));
    scenes.closePopUp();
    backend.run(engine, 1s);
    EXPECT_EQ(app.game.user_data.juice, 0);

    // Only now can the reply arrive, and the juice must be credited without the pop-up that asked
    // for it.
    storeHasGone.set_value();
    while (!engine.http.isIdle()) backend.step(engine);
    EXPECT_EQ(app.game.user_data.juice, 500);
}

TEST_F(Posts, TheFirstStatusGoesThroughASignedSignInAndTheNextStraightOut) {
    social().twitterPostLevelScore();
    // There is no token yet, so the first request is signed with an empty token secret.
    EXPECT_EQ(fieldValue(verified(requestPath, ""), "oauth_callback"), site);
    EXPECT_EQ(backend.webView->url, server.url("/oauth/authorize?oauth_token=req"));
    EXPECT_EQ(backend.webView->area, Rect::at({15, 35}, {450, 270}));
    EXPECT_FALSE(isUncovered());

    navigate(allowed);
    // Each step signs with the secret the previous reply gave: req=secret here, then accsecret for
    // the status.
    EXPECT_EQ(fieldValue(verified(accessPath, "req=secret"), "oauth_verifier"), "ver");
    EXPECT_EQ(fieldValue(verified(statusPath, "accsecret"), "oauth_token"), "acc");
    EXPECT_EQ(dismissAlert(), "Your score has been posted to Twitter.");
    EXPECT_TRUE(isUncovered());
    EXPECT_FALSE(isSocialUnlocked());

    // Neither post opens a page, because the access token is kept. The checks follow without
    // settle(), so both requests must be complete when the calls return.
    social().twitterPostGameScore();
    social().twitterPostSurvivalScore();
    EXPECT_FALSE(backend.webView);
    EXPECT_TRUE(isSocialUnlocked());
    EXPECT_THAT(sent(statusPath, "status"),
                ElementsAre("just completed Level 7 and scored 1500! " + site,
                            "just completed 3 Levels, squashed 80 critters and scored 9000! " + site,
                            "successfully defended food for 01:15 and scored 9000! " + site));
    for (const HttpRequest& request : backend.http().requests) EXPECT_EQ(request.timeLimit, 5s);
}

TEST_F(Posts, TheMicroblogRewardIsTheRecordsOwnAndLoadsThatFirst) {
    game.user_data.juice = 20;
    game.user_data.freeJuiceRewards.twitter.reward = 300;
    // The record is saved and then wiped from memory, so the reward has to load it first. The
    // result is 20 + 300 = 320; without the load, both numbers would be missing.
    game.saveUserData();
    game.user_data = {};

    social().twitterGetFreeJuiceReward();
    navigate(allowed);
    EXPECT_THAT(sent(statusPath, "status"), ElementsAre("I like this Vexbane game very much! " + site));
    EXPECT_EQ(dismissAlert(), rewarded);
    EXPECT_TRUE(isUncovered());
    social().twitterGetFreeJuiceReward();
    EXPECT_EQ(dismissAlert(), alreadyRewarded);
    EXPECT_EQ(game.user_data.juice, 320);
    EXPECT_FALSE(isSocialUnlocked());
}

TEST_F(Posts, AVerifierCountsOnlyOnTheCallbackAndForThisSignIn) {
    social().twitterGetFreeJuiceReward();
    // The token is right but the host is not, so the page stays open. The callback that follows
    // names another token, and that ends the sign-in with a failure.
    navigate("https://evil.example/?oauth_token=req&oauth_verifier=ver");
    navigate(site + "?oauth_token=other&oauth_verifier=ver");
    EXPECT_EQ(dismissAlert(), failed);
    EXPECT_TRUE(server.requests(accessPath).empty());
}

TEST_F(Posts, ASignInThatIsRefusedOrClosedEndsSilently) {
    social().twitterGetFreeJuiceReward();
    navigate(site + "?denied=req");
    EXPECT_TRUE(isUncovered());

    social().twitterGetFreeJuiceReward();
    // This point lies just above the top right corner of the frame, and a tap there closes the
    // sign-in.
    bench.tap({458, 23});
    EXPECT_FALSE(backend.webView);
    EXPECT_TRUE(isUncovered());
    EXPECT_EQ(dismissAlert(), "");
    EXPECT_TRUE(server.requests(accessPath).empty());
}

TEST_F(Posts, NoBadStepOfTheMicroblogEarnsTheReward) {
    const auto expectFailure = [&] {
        social().twitterGetFreeJuiceReward();
        // A bad reply to the first request means that no page opens, so there is nothing to allow.
        if (backend.webView) navigate(allowed);
        EXPECT_EQ(dismissAlert(), failed);
        EXPECT_TRUE(isUncovered());
    };
    // forEachBadReply() leaves the good reply behind, so the first step works again by the time
    // the second one is tried.
    for (const auto& [path, reply] : {std::pair(requestPath, requestReply), {accessPath, accessReply}}) {
        server.on(path, Server::reply(garbage));
        expectFailure();
        forEachBadReply(path, reply, expectFailure);
    }
    EXPECT_TRUE(server.requests(statusPath).empty());
    // A failed sign-in must not leave a token, or the next post would skip the page.
    EXPECT_EQ(game.vars.access_token, "");

    // The sign-in now succeeds, so only the status itself fails. The token is kept all the same,
    // and the later attempts go straight to the post.
    forEachBadReply(statusPath, "{}", expectFailure);
    EXPECT_EQ(game.vars.access_token, "acc");
    EXPECT_EQ(game.user_data.juice, 0);
}

}  // namespace
}  // namespace vex
