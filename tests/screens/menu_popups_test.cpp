/*
 * Exercises the pop-ups over the main menu, namely settings, rating, store, certificate and
 * developer menu, and what each leaves in the saved files. The fixture can launch the game again
 * on the same documents directory, so a test changes something, launches, and sees what was kept.
 * Besides the record, the tests read the logged events, the opened pages and the played sounds.
 */
#include "screens/menu_params.h"
#include "screens/screens_fixture.h"

namespace vex {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::int64_t day = 86400;

/// The main menu of a game that can be launched again on the same saved files.
struct MenuPopups : testing::Test {
    MenuPopups() { launch(); }

    // Ends the old game before the new one starts, so only what reached the documents directory
    // carries over. The backend is new as well, with empty lists of sounds and pages, but the
    // events belong to the fixture and pile up across launches.
    void launch(Settings settings = {}) {
        menus.reset();
        menus.emplace(HeadlessOptions{.documents = documents.path()}, std::move(settings));
        // Connected before the menu is entered, so that events logged on the way in are caught
        // too.
        menus->game.eventLogged.connect(menus->game, [this](const auto& event) { events.push_back(event); });
        menus->enter(MainMenuParams{});
    }

    void press(std::string_view id) { menus->press(id); }
    // The id must name a button in front; a widget of another kind throws std::bad_cast.
    bool isEnabled(std::string_view id) { return dynamic_cast<Button&>(*menus->find(id)).isEnabled(); }
    UserData& record() { return menus->game.user_data; }
    HeadlessAudio& audio() { return menus->backend.audio(); }
    std::string_view popUp() { return menus->scenes.popUpName(); }
    std::int64_t daysToNextOffer() {
        // The added minute makes up for time passed since the date was set: 365 days less 5
        // seconds still counts as 365, not 364.
        return (record().nextReviewTime - menus->backend.wallClock() + 60) / day;
    }

    // Declared before the game, so it is destroyed after it and the directory outlives every
    // launch.
    TemporaryDirectory documents;
    std::vector<std::string> events;
    std::optional<Menus> menus;
};

TEST_F(MenuPopups, SettingsActAtOnceAndSurviveARelaunch) {
    press("btn_settings");
    for (const char* theme : {"country", "latina", "march"}) {
        press("btnMusicTheme");
        EXPECT_EQ(audio().playing(musicChannel), "game_music_" + std::string(theme) + ".ogg");
    }
    EXPECT_EQ(audio().playCount("switch.wav"), 3);

    // With effects and music both off, the next theme press makes no sound and starts no music,
    // yet still moves the theme on to country.
    press("btneffectsTab");
    press("btnmusicTab");
    press("btnMusicTheme");
    EXPECT_EQ(audio().playCount("switch.wav"), 3);
    EXPECT_FALSE(audio().isPlaying(musicChannel));
    press("btn_close");

    // The menu has been handed the new theme.
    press("btn_settings");
    press("btnmusicTab");
    EXPECT_EQ(audio().playing(musicChannel), "game_music_country.ogg");
    EXPECT_EQ(audio().plays.back().fadeIn, 1000ms);

    // That last switch was never followed by a close.
    launch();
    EXPECT_FALSE(record().settings.soundOn);
    EXPECT_FALSE(record().settings.musicOn);
    // The theme chosen in silence was saved by the close, although the later switch was not.
    EXPECT_EQ(record().settings.musicTheme, 2);
    EXPECT_THAT(audio().plays, IsEmpty());
}

TEST_F(MenuPopups, EachRefusalPutsTheRatingOfferOffForLonger) {
    for (int level = 1; level <= 9; ++level) record().levels_data["1"][std::to_string(level)].passed = true;
    // The offer has to arise from saved progress, so the nine levels are stored before the launch.
    menus->game.saveUserData();
    launch();

    // The first refusal buys 10 days, the second 30, and from the third on it is a year each time.
    for (const int days : {10, 30, 365, 365}) {
        ASSERT_EQ(popUp(), ReviewParams::name);
        const std::int64_t refusedAt = menus->backend.wallClock();
        press("btn_close");

        launch();
        EXPECT_EQ(popUp(), "main");
        EXPECT_EQ(record().nextReviewTime, refusedAt + days * day);
        // One second past the date the offer is due, and entering the menu again brings it up.
        menus->backend.setWallClock(record().nextReviewTime + 1);
        menus->enter(MainMenuParams{});
    }
    EXPECT_EQ(record().reviewCancelCounter, 4);
}

TEST_F(MenuPopups, ClosingTheRatingThatThePlayerOpenedIsNoRefusal) {
    press("btn_rate");
    // The same button that counts as a refusal when the game made the offer changes nothing here.
    press("btn_close");
    EXPECT_EQ(record().reviewCancelCounter, 0);
    EXPECT_EQ(record().nextReviewTime, 0);
    EXPECT_THAT(menus->backend.openedUrls, IsEmpty());
}

TEST_F(MenuPopups, ASquashLeadsToTheStorePageEvenIfCloseFollowsAtOnce) {
    for (const bool closeAtOnce : {false, true}) {
        // Cleared by hand because launch() does not empty the events.
        events.clear();
        // Starts from two refusals so that the reset to 0 can be seen.
        record().reviewCancelCounter = 2;
        record().nextReviewTime = 0;
        menus->open(ReviewParams{});
        menus->tap(contentCenter);
        // The second tap, and in the second round the close, arrive before the first has settled.
        // The event and the page must still come only once, and the close must not count as a
        // refusal.
        menus->tap(contentCenter);
        if (closeAtOnce) menus->tap(menus->placeOf("btn_close"));
        menus->settle();

        EXPECT_EQ(popUp(), "main");
        EXPECT_THAT(events, ElementsAre("Open Rate Us", "Click Rate Us"));
        EXPECT_THAT(menus->backend.openedUrls, ElementsAre(Settings{}.rateUrl));
        launch();
        EXPECT_EQ(record().reviewCancelCounter, 0);
        EXPECT_EQ(daysToNextOffer(), 365);
    }
}

TEST_F(MenuPopups, TheStoreOffersJuiceUntilBothRewardsAreTaken) {
    record().freeJuiceRewards.twitter.active = false;
    press("btnStore");
    EXPECT_THAT(events, ElementsAre("Open store"));
    EXPECT_FALSE(menus->find("btn_facebook"));

    press("btnFreeJuice");
    // The offer takes the place of the store's first page, and the reward already taken shows as a
    // disabled button.
    EXPECT_FALSE(menus->find("btnFreeJuice"));
    EXPECT_FALSE(isEnabled("btn_twitter"));
    press("btn_back");
    press("btnFreeJuice");
    ASSERT_TRUE(isEnabled("btn_facebook"));

    record().freeJuiceRewards.facebook.active = false;
    // Delivers the reward's callback while the offer is open; its button must go dead at once,
    // without reopening.
    menus->scenes.callFunction(&Screen::fbGetFreeJuiceRewardCallback);
    EXPECT_FALSE(isEnabled("btn_facebook"));
    press("btn_back");
    EXPECT_EQ(popUp(), StoreParams::name);
    // With both rewards taken, the first page no longer has a way to the offer.
    EXPECT_FALSE(menus->find("btnFreeJuice"));
    press("btn_back");
    EXPECT_EQ(popUp(), "main");
}

TEST_F(MenuPopups, BackPressedTwiceClosesTheStoreFromItsOffer) {
    press("btnStore");
    press("btnFreeJuice");
    // Tapped without settling, so the second press comes 100 ms later, while the page is still
    // changing. Both must count: one leaves the offer, the other closes the store.
    menus->tap(menus->placeOf("btn_back"));
    menus->run(100ms);
    press("btn_back");
    EXPECT_EQ(popUp(), "main");
}

TEST_F(MenuPopups, AStoreOpenedOnTheOfferClosesFromThereAndItsButtonsPost) {
    // This button opens the store right on the offer, so a single back closes it instead of
    // leading to the first page.
    press("btn_facebook");
    press("btn_back");
    EXPECT_EQ(popUp(), "main");

    menus->enter(LevelParams{});
    menus->open(StoreParams{.startOnFreeJuice = true});
    press("btn_twitter");
    EXPECT_THAT(events, Contains("Open in-game store"));
    EXPECT_THAT(events, Contains("Free Juice Reward Click: twitter"));
}

TEST_F(MenuPopups, TheCertificateKeepsItsCodeUntilTheScoreChanges) {
    menus->open(CertificateParams{});
    const std::string code = record().story.vcode;
    ASSERT_EQ(code.size(), 14u);
    press("btn_claim");
    EXPECT_THAT(
        menus->backend.openedUrls,
        ElementsAre("https://vexbane.example/claim-your-certificate/?tx_vyxscores_pi1[code]=" + code));

    // The code must now come from the saved record.
    launch();
    menus->run(5s);
    menus->open(CertificateParams{});
    EXPECT_THAT(menus->texts(), Contains(code));
    // Over the main menu the certificate has a close button; over a level it has one to the menu
    // instead.
    EXPECT_FALSE(menus->find("btn_menu"));
    press("btn_close");

    record().story.score += 10;
    menus->enter(LevelParams{});
    menus->open(CertificateParams{});
    EXPECT_NE(record().story.vcode, code);
    EXPECT_THAT(menus->texts(), Contains(record().story.vcode));
    EXPECT_FALSE(menus->find("btn_close"));
    press("btn_menu");
    EXPECT_EQ(popUp(), "main");
}

TEST_F(MenuPopups, OfTheDeveloperMenuOnlyTheJuiceOutlastsTheRun) {
    launch({.devMode = true});
    press("btnDevMenu");
    // The second press adds nothing: the juice stands at 100000, not 200000.
    for (const char* id : {"Add 100000", "Add 100000", "Switch ON", "RU"}) press(id);
    EXPECT_THAT(menus->texts(), ElementsAre("Juice: 100000", "Show all levels: ON", "Language: ru"));

    press("btn_back");
    // The medal shows because all levels count as open, though none has been passed.
    EXPECT_TRUE(menus->find("btnMedal"));
    EXPECT_EQ(audio().playCount("game_music_march.ogg"), 1);
    press("btn_settings");
    EXPECT_THAT(menus->texts(), Contains("МУЗЫКА"));

    launch();
    EXPECT_EQ(record().juice, 100000);
    EXPECT_EQ(menus->game.vars.lang, "en");
    // The switch for all levels was not kept, so the medal is gone again.
    EXPECT_FALSE(menus->find("btnMedal"));
}

}  // namespace
}  // namespace vex
