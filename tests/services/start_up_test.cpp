/*
 * Drives start-up through the fixture's game and server, and checks what reaches the network, the
 * log and the documents folder. Settings go into game.vars before start(), since the requests that
 * start-up makes depend on them. A test then raises an event or signal, calls settle() to let the
 * requests finish, and reads the result from the server or from disk. The last two tests do
 * without the fixture: one runs the game in a child process under another user, the other compares
 * the example settings with their page.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "assets/json.h"
#include "core/ui/screen_params.h"
#include "online_game.h"
#include "support/as_player.h"

namespace vex {
namespace {

using StartUp = OnlineGame;

TEST_F(StartUp, WithDefaultSettingsNothingIsSentOrLoggedAndPostsFail) {
    // The capture begins before start(), so that whatever start-up itself writes is caught too.
    testing::internal::CaptureStderr();
    start();
    game.loadLevels();
    game.logEvent(FlurryEvents::startSurvival);
    services->chartBoost.loadInterstitial();
    services->social.update();
    // The four posts are called through member pointers. Each alert is dismissed before the next
    // post, so every failure has to raise its own.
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
    // The target is the raw path and query, so this fixes the order of the parameters as well.
    // at(0) throws if nothing arrived, which fails the test instead of reading past the end.
    EXPECT_EQ(server.requests("/ping").at(0).target,
              "/ping?advertiser=adv&device=dev-1&app=example.vexbane.gnashfall&platform=android");
    EXPECT_EQ(server.requests("/events").at(0).get_param_value("type"), "start");

    backend.setWallClock(99);
    game.logEvent(FlurryEvents::startLevel, "2 - 5");
    settle();
    // Index 1, because the "start" event came first. Params is a multimap sorted by key, so the
    // order in which the fields were sent does not matter here.
    EXPECT_EQ(server.requests("/events").at(1).params, (httplib::Params{{"type", "event"},
                                                                        {"event", "Start Level 2 - 5"},
                                                                        {"key", "KEY"},
                                                                        {"device", "dev-1"},
                                                                        {"time", "99"}}));
}

TEST_F(StartUp, SilentServersHoldUpNeitherTheMenuNorTheExit) {
    // These handlers accept a request and give no answer, so whatever is asked of these paths
    // stays pending.
    for (const char* path : {"/", "/api/install.json", "/api/get.json"}) server.on(path, server.silence());
    Settings settings;
    settings.BanrotaURL = settings.CBApiUrl = settings.InMobiPingUrl = settings.FlurryUrl = server.url("/");
    App app(backend, settings, 1);
    backend.run(app.game.engine, 3s);
    EXPECT_EQ(app.game.sceneManager.screenName(), MainMenuParams::name);
    EXPECT_EQ(backend.http().requests.size(), 5u);
    // Requests are still pending when app goes out of scope just after this, so its destructor has
    // to finish without their replies.
    EXPECT_FALSE(app.game.engine.http.isIdle());
}

TEST_F(StartUp, TheDevelopmentServersLevelsStayInTheDocumentsFolder) {
    game.vars.loadFromServer = true;
    game.vars.devServerUrl = server.url();
    server.on("/mobile/vexbane-gnashfall/a.xml", Server::reply("<Level/>"));
    start();
    game.vars.levels = {LevelSet{}};
    // One file that the server has, one that it lacks, and three names that lead out of the
    // documents folder or name no file in it.
    for (const char* file : {"a.xml", "missing.xml", "../out.xml", "/out.xml", ".."}) {
        game.vars.levels[0].Levels.push_back(std::make_shared<LevelRecord>(LevelRecord{.File = file}));
    }
    game.levelsLoaded.emit();
    settle();
    EXPECT_EQ(readFile(game.engine.documents().pathOf("a.xml")), "<Level/>");
    EXPECT_FALSE(exists(game.engine.documents().pathOf("missing.xml")));
    // Five names but two requests: a.xml and missing.xml are asked for, and the other three are
    // turned down before anything is sent.
    EXPECT_EQ(backend.http().requests.size(), 2u);
}

TEST_F(StartUp, EveryFileOfAFolderMovedUnderTheGameGoesWithIt) {
    const Path place = game.engine.documents().path();
    const Path moved = place.parent_path() / (place.filename().string() + "-moved");
    // The game already holds its folder when this gives it another name. The empty folder then
    // made at the old path catches any write that still goes by the path.
    rename(place, moved);
    create_directory(place);

    game.vars.loadFromServer = true;
    game.vars.devServerUrl = server.url();
    server.on("/mobile/vexbane-gnashfall/a.xml", Server::reply("<Level/>"));
    game.vars.BanrotaEnabled = true;
    game.vars.BanrotaURL = server.url("/banners");
    // Kept in a variable because the cache must later hold this reply byte for byte.
    const std::string banners =
        R"({"adDelay": 100000, "animation": {"enabled": false}, "networks": [{"name": "banrota_admob", "weight": 1, "backfillpriority": 0, "networkParams": {}}]})";
    server.on("/banners", Server::reply(banners));
    game.vars.enableOf = true;
    start();
    game.vars.levels = {LevelSet{}};
    game.vars.levels[0].Levels.push_back(std::make_shared<LevelRecord>(LevelRecord{.File = "a.xml"}));
    game.levelsLoaded.emit();
    services->gameNetwork.setHighScore("1007397", 1500, "1,500");
    services->gameNetwork.save();
    settle();

    EXPECT_EQ(readFile(moved / "a.xml"), "<Level/>");
    EXPECT_EQ(readFile(moved / "banrota.cache"), banners);
    // A missing file becomes an empty text, so the matcher reports a failure instead of value()
    // throwing.
    EXPECT_THAT(readFile(moved / "game-network.json").value_or(""), testing::HasSubstr("1,500"));
    EXPECT_TRUE(is_empty(place)) << "a file went into a folder that the game does not hold";
    // The folder has a new name beside the old one, so the test removes it itself. The checks
    // above are EXPECTs, so a failed one does not skip this.
    std::filesystem::remove_all(moved);
}

TEST(StartUpAsRoot, TheCachesAndLevelCopiesThatAnEarlierRunLeftRootsStayRootsAndUnread) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can leave a file that the player cannot read";
    const TemporaryDirectory home;
    const Path place = home.path() / "vexbane";
    create_directory(place);
    // The child takes on the owner of the home folder. It must own the game's folder as well, or
    // it could write nothing there and the files would stay as they are for the wrong reason.
    for (const Path& folder : {home.path(), place}) ASSERT_EQ(chown(folder.c_str(), nobody, nobody), 0);
    const std::vector<std::string> left{"banrota.cache", "a.xml", "b.xml"};
    // Owner root with mode 0600: the child's user may neither read nor write them, though as the
    // folder's owner it could delete or replace them.
    for (const std::string& name : left) plantFile(place / name, "root's " + name, 0, 0, 0600);

    const ChildRun run = asTheGameOf(home.path(), [&] {
        BareGame bench{{.documents = place}};
        const Services services(bench.game);
        bench.game.vars.levels = {LevelSet{}};
        for (const char* file : {"a.xml", "b.xml"}) {
            bench.game.vars.levels[0].Levels.push_back(
                std::make_shared<LevelRecord>(LevelRecord{.File = file}));
        }
        bench.game.levelsLoaded.emit();
        return 0;
    });
    EXPECT_EQ(run.code, 0) << run.said;
    for (const std::string& name : left) {
        struct stat about {};
        // lstat does not follow links, so a link put in a file's place would show its own owner
        // and mode.
        ASSERT_EQ(lstat((place / name).c_str(), &about), 0);
        EXPECT_EQ(about.st_uid, 0u) << name;
        // The mask drops the file type bits and leaves the permissions.
        EXPECT_EQ(about.st_mode & 07777, 0600u) << name;
        EXPECT_EQ(readFile(place / name), "root's " + name);
    }
}

TEST(SettingsExample, LoadsAndIsDescribedKeyByKey) {
    const Path docs = canonical(findResourceDirectory()).parent_path() / "docs";
    EXPECT_EQ(loadSettings(docs / "settings.example.json").saveKeyText, Settings{}.saveKeyText);
    const std::string page = readFile(docs / "settings.md").value();
    const Json example = Json::parse(readFile(docs / "settings.example.json").value());
    // Only the outermost keys are looked up. The backquotes keep a key from being found inside a
    // longer name.
    for (const auto& entry : example.items()) {
        EXPECT_NE(page.find('`' + entry.key() + '`'), std::string::npos) << entry.key();
    }
}

}  // namespace
}  // namespace vex
