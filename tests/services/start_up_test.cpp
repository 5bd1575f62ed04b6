#include "assets/json.h"
#include "core/ui/screen_params.h"
#include "online_game.h"

namespace vex {
namespace {

using StartUp = OnlineGame;

TEST_F(StartUp, WithDefaultSettingsNothingIsSentOrLoggedAndPostsFail) {
    testing::internal::CaptureStderr();
    start();
    game.loadLevels();
    game.logEvent(FlurryEvents::startSurvival);
    services->chartBoost.loadInterstitial();
    services->social.update();
    for (const auto post : {&Social::fbPostLevelScore, &Social::twitterPostLevelScore,
                            &Social::fbGetFreeJuiceReward, &Social::twitterGetFreeJuiceReward}) {
        (services->social.*post)();
        settle();
        EXPECT_EQ(dismissAlert(), "Post failed.");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(backend.http().requests.empty());
    EXPECT_TRUE(is_empty(backend.directories().documents));
}

TEST_F(StartUp, ThePingAndTheAnalyticsCarryTheirIds) {
    game.vars.InMobiPingUrl = server.url("/ping");
    game.vars.InMobiAdvID = "adv";
    game.vars.FlurryUrl = server.url("/events");
    game.vars.FlurryAPIKey = "KEY";
    start();
    EXPECT_EQ(server.requests("/ping").at(0).target,
              "/ping?advertiser=adv&device=dev-1&app=example.vexbane.gnashfall&platform=android");
    EXPECT_EQ(server.requests("/events").at(0).get_param_value("type"), "start");

    backend.setWallClock(99);
    game.logEvent(FlurryEvents::startLevel, "2 - 5");
    settle();
    EXPECT_EQ(server.requests("/events").at(1).params, (httplib::Params{{"type", "event"},
                                                                        {"event", "Start Level 2 - 5"},
                                                                        {"key", "KEY"},
                                                                        {"device", "dev-1"},
                                                                        {"time", "99"}}));
}

TEST_F(StartUp, SilentServersHoldUpNeitherTheMenuNorTheExit) {
    for (const char* path : {"/", "/api/install.json", "/api/get.json"}) server.on(path, server.silence());
    Settings settings;
    settings.BanrotaURL = settings.CBApiUrl = settings.InMobiPingUrl = settings.FlurryUrl = server.url("/");
    App app(backend, settings, 1);
    backend.run(app.game.engine, 3s);
    EXPECT_EQ(app.game.sceneManager.screenName(), MainMenuParams::name);
    EXPECT_EQ(backend.http().requests.size(), 5u);
    EXPECT_FALSE(app.game.engine.http.isIdle());
}

TEST_F(StartUp, TheDevelopmentServersLevelsStayInTheDocumentsFolder) {
    game.vars.loadFromServer = true;
    game.vars.devServerUrl = server.url();
    server.on("/mobile/vexbane-gnashfall/a.xml", Server::reply("<Level/>"));
    start();
    game.vars.levels = {LevelSet{}};
    for (const char* file : {"a.xml", "missing.xml", "../out.xml", "/out.xml", ".."}) {
        game.vars.levels[0].Levels.push_back(std::make_shared<LevelRecord>(LevelRecord{.File = file}));
    }
    game.levelsLoaded.emit();
    settle();
    EXPECT_EQ(readFile(game.engine.documents().pathOf("a.xml")), "<Level/>");
    EXPECT_FALSE(exists(game.engine.documents().pathOf("missing.xml")));
    EXPECT_EQ(backend.http().requests.size(), 2u);
}

TEST(SettingsExample, LoadsAndIsDescribedKeyByKey) {
    const Path docs = canonical(findResourceDirectory()).parent_path() / "docs";
    EXPECT_EQ(loadSettings(docs / "settings.example.json").saveKeyText, Settings{}.saveKeyText);
    const std::string page = readFile(docs / "settings.md").value();
    const Json example = Json::parse(readFile(docs / "settings.example.json").value());
    for (const auto& entry : example.items()) {
        EXPECT_NE(page.find('`' + entry.key() + '`'), std::string::npos) << entry.key();
    }
}

}  // namespace
}  // namespace vex
