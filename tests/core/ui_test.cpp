/*
 * Drives buttons, toggles, text, screen changes and popups with simulated touches and simulated
 * time. A Page appends "loaded " when it is loaded and "click " when its button acts, and popup
 * callbacks add words of their own, so one shared string shows what ran and in which order. The
 * fixture brings up a first Page and then empties that string, so tests begin with a blank log.
 */
#include <gtest/gtest.h>

#include "core/ui/popup.h"
#include "core/ui/widgets.h"
#include "support/test_game.h"

namespace vex {
namespace {

// Page puts its button, made with size 40, at this point; the other point lies 100 units to the
// right, clear of it.
constexpr Vec2 on{100, 100};
constexpr Vec2 off{200, 100};

struct PageParams {
    static constexpr std::string_view name = "page";
    std::string* log;
};

struct Page : Screen {
    Page(Game& game, const PageParams& params) : Screen(game.engine), log(*params.log) {
        addAt<Button>(on, game, iconButton("btn_close", 40, [this] { log += "click "; }));
    }
    void onLoaded() override { log += "loaded "; }
    std::string& log;
};

struct NoteParams {
    static constexpr std::string_view name = "note";
    PopupPlace place;
};

struct Note : Popup {
    Note(Game& game, const NoteParams& params) : Popup(game, params.place) { popupBg(game, *this); }
};

class Interface : public testing::Test, public BareGame {
protected:
    Interface() : BareGame({.windowSize = {960, 640}}) {
        screens.define<Page, PageParams>(game);
        screens.define<Note, NoteParams>(game);
        screens.changeScene(PageParams{&log});
        // The change of scene must be over before a test taps, and its "loaded " is dropped with
        // the log.
        run(200ms);
        log.clear();
    }

    int clicks() { return backend.audio().playCount("click_default.wav"); }

    std::string log;
    SceneManager& screens = game.sceneManager;
};

TEST_F(Interface, AButtonFollowsOneFingerAndActsOnlyWhenItLiftsOnTheButton) {
    using enum TouchPhase;
    // Three gestures that must not click: lifting away from the button, a cancelled touch, and a
    // touch that began elsewhere.
    touch(began, on);
    touch(moved, off);
    touch(ended, off);
    touch(began, on);
    touch(cancelled, on);
    touch(began, off);
    touch(ended, on);
    EXPECT_EQ(log, "");

    // Finger 2 is ignored while the first finger holds the button. The first may wander off, as
    // long as it lifts on the button.
    touch(began, on);
    touch(began, on, 2);
    touch(ended, on, 2);
    touch(moved, off);
    touch(ended, on);
    EXPECT_EQ(log, "click ");
    EXPECT_EQ(clicks(), 1);

    game.user_data.settings.soundOn = false;
    tap(on);
    EXPECT_EQ(log, "click click ");
    EXPECT_EQ(clicks(), 1);
}

TEST_F(Interface, TheEffectsSwitchClicksOnlyWhenItIsTurnedOn) {
    const std::string picture = "images_iphone/ui/btn_close.png";
    engine.stage.addAt<Toggle>(
        off, game, ToggleParams{.off = picture, .on = picture, .value = true, .onChange = [&](bool value) {
                                    game.user_data.settings.soundOn = value;
                                }});
    // The counts 0 and then 1 need onChange to run before the click sound is decided: the first
    // tap silences itself, the second is heard.
    tap(off);
    EXPECT_EQ(clicks(), 0);
    tap(off);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(Interface, ARightAlignedTextGrowsToTheLeftAndShrinksToItsLimit) {
    auto& text = engine.stage.addAt<RetinaText>(
        off, RetinaTextParams{.text = "1", .align = Align::right, .maxWidth = 90});
    // The right edge stays at 200 and the width stops at 90, so the left edge ends at 110.
    text.updateText("1234567890");
    EXPECT_NEAR(text.contentBounds().right, off.x, 0.01);
    EXPECT_NEAR(text.contentBounds().width(), 90, 0.01);
}

TEST_F(Interface, AChangeOfScreenTakesNoTouchesAndNoSecondChange) {
    const std::pair<Effect, Millis> changes[] = {
        {Effect::none, 100ms}, {Effect::fade, 450ms}, {Effect::moveFromTop, 250ms}};
    for (const auto& [effect, time] : changes) {
        log.clear();
        const Handle<Screen> old = *screens.currentScreen();
        ASSERT_TRUE(screens.changeScene(PageParams{&log}, effect));
        // For the fade this is 410 ms, still inside the change, so the tap is lost. The next run
        // ends 80 ms past the stated time, and the tap counts.
        run(time - 40ms);
        EXPECT_FALSE(screens.changeScene(PageParams{&log}));
        tap(on);
        run(120ms);
        tap(on);
        EXPECT_EQ(log, "loaded click ");
        EXPECT_FALSE(old);
    }
}

TEST_F(Interface, APopupShieldsTheScreenAndRunsItsFirstContinuationOnce) {
    // The finger goes down before the popup opens, so its lift must not reach the button
    // underneath.
    touch(TouchPhase::began, on);
    ASSERT_TRUE(screens.openPopUp(NoteParams{}, [&] { log += "listener "; }));
    touch(TouchPhase::ended, on);
    tap(on);
    EXPECT_FALSE(screens.openPopUp(NoteParams{}));
    EXPECT_FALSE(screens.changeScene(PageParams{&log}));

    auto& note = dynamic_cast<Note&>(*screens.currentPopUp());
    // The name is already "main" here, so the popup is gone before its continuation runs; the
    // listener given to openPopUp follows. The second close adds nothing.
    note.close([&] { log += std::string(screens.popUpName()) + " "; });
    note.close([&] { log += "second "; });
    run(1s);
    tap(on);
    EXPECT_EQ(log, "main listener click ");
}

TEST_F(Interface, APopupOpenedRightAfterAnotherKeepsTheScreenShielded) {
    screens.openPopUp(NoteParams{});
    // The first popup is still closing when the second opens; the end of that closing must not
    // lift the second one's shield.
    screens.closePopUp();
    step();
    screens.openPopUp(NoteParams{});
    run(1s);
    EXPECT_FALSE(screens.isScreenInteractive());
}

}  // namespace
}  // namespace vex
