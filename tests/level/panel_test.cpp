/*
 * Drives the powerup panel with touches at screen positions and checks what it buys, opens, closes
 * and leaves behind. The Panel fixture opens it over a paused level, and `shopper` then taps
 * cells, pulls icons out and drops them, while the juice and the state of the field tell whether a
 * gesture counted. Many steps depend on time, because the panel slides, the list glides and the
 * help card fades, so the waits between touches are part of what is tested. The last test compares
 * rendered frames instead, to find out where the juice is drawn.
 */
#include "engine/headless/inspect.h"
#include "level/powerup_fixture.h"

namespace vex {
namespace {

struct Panel : testing::Test, PowerupBench {
    Panel() { shopper.openPanel(); }

    // Centres of the column on the left edge, 52 units apart, in the content units that touches
    // use.
    static constexpr Vec2 storeButton{25, 87};
    static constexpr Vec2 helpButton{25, 139};
    static constexpr Vec2 musicSwitch{25, 191};
    static constexpr Vec2 soundSwitch{25, 243};
    static constexpr Vec2 menuButton{25, 295};

    PowerupPanel& panel() { return shopper.panel(); }
    // Changes as the list scrolls, so it has to be asked for again before each touch.
    Vec2 placeOf(std::string_view kind) { return panel().cell(kind)->screenPosition(); }
    // At rest the first cell has its centre at x = 44. With that centre at 14, the list has moved
    // 30 to the left; a negative result means it is pulled beyond its start.
    float scrolled() { return 44 - placeOf("PowerFreeze").x; }

    // The callback comes after the assignment, so that the panel counts its offers from the new
    // amount.
    void setJuice(Amount amount) {
        juice() = amount;
        level->fbGetFreeJuiceRewardCallback();
    }

    // An icon being dragged is a DragProxy among the panel's children, and it is gone once the
    // drag ends.
    bool isDragging() {
        return std::ranges::any_of(panel().children(),
                                   [](const auto& child) { return dynamic_cast<DragProxy*>(child.get()); });
    }
};

TEST_F(Panel, ListsThePowerupsInOrderAndOffersWhatTheJuiceBuys) {
    std::vector<std::string> order;
    std::vector<std::string> closing;
    for (const PowerupCell* cell : panel().list().listItems()) {
        order.push_back(cell->id);
        if (cell->config.flag("forceClose")) closing.push_back(cell->id);
    }
    EXPECT_EQ(order, powerupKinds);
    EXPECT_THAT(closing, testing::UnorderedElementsAre("PowerFreeze", "PowerSpray", "PowerCatana", "PowerHit",
                                                       "PowerSlowDown", "PowerNapalm", "PowerUnmask"));
    // Values on both sides of a price: 29 buys nothing, 30 the first powerup, and 50 brings two
    // more within reach.
    for (const auto& [amount, available] : {std::pair{29, 0}, {30, 1}, {50, 3}, {5000, 13}}) {
        setJuice(amount);
        EXPECT_EQ(panel().powerupsAvailable(), available) << amount;
    }
}

TEST_F(Panel, ClosesByItselfWhenNothingIsLeftToBuyOrThePowerupAsksForIt) {
    shopper.drop("PowerStandardShield", anywhere);
    EXPECT_TRUE(panel().isOpen());
    // The standard shield in force rules out the electric one, whatever juice is left.
    EXPECT_FALSE(panel().cell("PowerElectricShield")->isEnabled());

    shopper.drop("PowerSlowDown", anywhere);
    EXPECT_TRUE(field().isPaused()) << "until the bar is out";
    bare.run(150ms);
    EXPECT_FALSE(field().isPaused() || panel().isVisible);

    // Exactly the price of the mine. It does not ask for closing itself, so here the empty purse
    // has to close the panel.
    juice() = 30;
    shopper.drop("PowerMine", anywhere);
    EXPECT_EQ(juice(), 0);
    EXPECT_FALSE(panel().isOpen());
}

TEST_F(Panel, TellsTapsPullsAndScrollsApart) {
    // Enough for the mine but not for the spray, which must therefore open its card on a tap yet
    // refuse to be pulled.
    setJuice(30);
    struct Case {
        const char* kind;
        Vec2 way;
        bool opensCard;
        bool pulls;
    };
    // The axes are judged separately: {8, 8} is about 11.3 long and still a tap, while 9 to the
    // left is a scroll. Downwards, 10 is neither a tap nor a pull, and 11 pulls the icon out.
    for (const Case& gesture :
         {Case{"PowerMine", {8, 8}, true, false}, Case{"PowerSpray", {}, true, false},
          Case{"PowerMine", {-9, 0}, false, false}, Case{"PowerMine", {0, 10}, false, false},
          Case{"PowerMine", {0, 11}, false, true}, Case{"PowerSpray", {0, 99}, false, false}}) {
        SCOPED_TRACE(testing::Message() << gesture.kind << " " << gesture.way.x << " " << gesture.way.y);
        // Rounded so that adding the way is exact; a fraction could push a move of 10 over the
        // limit.
        const Vec2 start{std::round(placeOf(gesture.kind).x), 26};
        shopper.touch(TouchPhase::began, start);
        shopper.touch(TouchPhase::moved, start + gesture.way);
        EXPECT_EQ(isDragging(), gesture.pulls);
        shopper.touch(TouchPhase::ended, start + gesture.way);
        EXPECT_EQ(panel().helpCard().isShown(), gesture.opensCard);
        // Lets the list settle, and the tap then puts away a card that may be open, so the next
        // gesture starts afresh.
        bare.run(1s);
        bare.tap(contentCenter);
    }
    // The mine that was pulled out was let go at y = 37, still over the bar, and cost nothing.
    EXPECT_EQ(juice(), 30);
}

TEST_F(Panel, TheListGlidesOnAndSettlesBetweenItsEnds) {
    const auto settle = [&] {
        bare.run(2s);
        EXPECT_FALSE(panel().list().isMoving());
    };
    shopper.drag({300, 26}, {270, 26});
    EXPECT_FLOAT_EQ(scrolled(), 30);
    settle();
    // The finger moved the list by 30, so the rest of the way is the throw.
    EXPECT_GT(scrolled(), 60) << "a moving finger throws the list";

    const float before = scrolled();
    shopper.touch(TouchPhase::began, {300, 60});
    bare.step();
    shopper.touch(TouchPhase::moved, {260, 60});
    // Holding still for 200 ms before lifting takes away the speed, and the list ends just the 40
    // units further that the finger went.
    bare.run(200ms);
    shopper.touch(TouchPhase::ended, {260, 60});
    settle();
    EXPECT_NEAR(scrolled(), before + 40, 0.01) << "a finger that has come to rest does not";

    shopper.drag({400, 26}, {100, 26}, 3);
    // One single frame of three seconds: even such a long step must not carry the list past its
    // end.
    bare.step(3s);
    settle();
    // The last cell rests as far from the right edge, 44 of 480, as the first does from the left.
    EXPECT_NEAR(placeOf("PowerNapalm").x, 480 - 44, 0.01);

    shopper.drag({20, 26}, {460, 26});
    EXPECT_LT(scrolled(), -20) << "it gives at its ends";
    settle();
    EXPECT_NEAR(scrolled(), 0, 0.01);
}

TEST_F(Panel, TheHelpCardBlocksNothingAndCanBeReopenedAsItFades) {
    const HelpPopup& help = panel().helpCard();
    bare.tap(placeOf("PowerMine"));
    bare.run(400ms);
    // A tap on another cell does not just close the card but turns it to that powerup.
    bare.tap(placeOf("PowerSpray"));
    EXPECT_TRUE(help.isShown());
    EXPECT_EQ(help.helpIndex(), "powerups:7");

    bare.tap({400, 300});
    EXPECT_FALSE(help.isShown());
    // The card is still fading when it is asked for again. What remains of the fade must not hide
    // it, so it is checked at full alpha a second later.
    bare.run(100ms);
    bare.tap(placeOf("PowerMine"));
    bare.run(1s);
    EXPECT_TRUE(help.isVisible && help.alpha == 1);

    shopper.pull("PowerMine", {400, 74});
    EXPECT_TRUE(help.isShown());
    // One unit further down and the card gives way to the drag: it still shows at y = 74.
    shopper.touch(TouchPhase::moved, {400, 75});
    EXPECT_FALSE(help.isShown());
    shopper.touch(TouchPhase::cancelled, {400, 75});
    bare.run(200ms);

    bare.tap(placeOf("PowerMine"));
    shopper.closePanel();
    const auto bug = addSittingBug({100, 200});
    // The card was open when the panel closed, and it must not catch the tap meant for the bug.
    bare.tap(bug->position());
    EXPECT_TRUE(bug->isDying());
}

TEST_F(Panel, ADragThatIsPutBackOrCancelledCostsNothing) {
    // Let go at y = 55 the icon counts as put back, so nothing is paid.
    shopper.drop("PowerMine", {400, 55});
    for (const char* kind : {"PowerMine", "PowerTreeFrog"}) {
        shopper.pull(kind, anywhere);
        game.engine.suspend();
        bare.run(200ms);
        EXPECT_FALSE(isDragging());
    }
    EXPECT_EQ(juice(), wealth);
    // The drags that were cancelled must not keep the same powerup from being bought afterwards.
    buy("PowerTreeFrog", 50);
}

TEST_F(Panel, ASecondFingerNeitherDragsNorDropsOnARunningLevel) {
    game.engine.touches.multitouch = true;
    shopper.pull("PowerMine", anywhere, 1);
    shopper.pull("PowerFreeze", anywhere, 2);
    // The first finger still holds the mine, so the second has nothing to drop.
    shopper.touch(TouchPhase::ended, anywhere, 2);
    EXPECT_EQ(juice(), wealth);

    shopper.touch(TouchPhase::began, Shopper::resumeButton, 2);
    shopper.touch(TouchPhase::ended, Shopper::resumeButton, 2);
    bare.run(400ms);
    ASSERT_FALSE(field().isPaused());
    // The first finger lets go over a level that runs again, where its icon must neither be placed
    // nor paid for.
    shopper.touch(TouchPhase::ended, anywhere, 1);
    EXPECT_EQ(juice(), wealth);
    EXPECT_FALSE(isDragging());
}

TEST_F(Panel, NothingWorksWhileItSlidesOut) {
    bare.tap(Shopper::resumeButton);
    for (const Vec2 button : {Shopper::resumeButton, storeButton, helpButton, musicSwitch, menuButton})
        bare.tap(button);
    shopper.pull("PowerMine", anywhere);
    bare.run(300ms);
    shopper.touch(TouchPhase::ended, anywhere);
    EXPECT_EQ(juice(), wealth);
    // Would be false if the tap on the music switch had counted during the slide.
    EXPECT_TRUE(game.user_data.settings.musicOn);
    EXPECT_TRUE(screens.isScreenInteractive());
    ASSERT_FALSE(field().isPaused());

    // Closed again before it has quite arrived.
    bare.tap(Shopper::pauseButton);
    bare.run(250ms);
    bare.tap(Shopper::resumeButton);
    bare.run(1s);
    EXPECT_FALSE(field().isPaused() || panel().isVisible);
}

TEST_F(Panel, TheSwitchesSilenceTheMusicAndTheFrogs) {
    shopper.drop("PowerTreeFrog", anywhere);
    const HeadlessAudio& audio = bare.backend.audio();
    // Names the state expected after the taps: the first round turns both off, the second turns
    // them on again.
    for (const bool on : {false, true}) {
        shopper.openPanel();
        bare.tap(musicSwitch);
        bare.tap(soundSwitch);
        EXPECT_EQ(game.user_data.settings.soundOn, on);
        EXPECT_EQ(audio.isPlaying(musicChannel), on);
        EXPECT_EQ(loopsOf("frog.wav"), 0) << "not before the level runs";
        shopper.closePanel();
        // The frog on the field is heard as one loop or none, so the flag serves as the number.
        EXPECT_EQ(loopsOf("frog.wav"), on);
    }
}

TEST_F(Panel, OpensTheStoreAndTheHelpOverThePausedLevel) {
    // Two constructors let one empty screen stand for both the store and the help.
    struct Blank : Screen {
        Blank(Engine& engine, const StoreParams&) : Screen(engine) {}
        Blank(Engine& engine, const HelpParams&) : Screen(engine) {}
    };
    screens.define<Blank, StoreParams>();
    screens.define<Blank, HelpParams>();
    for (const auto& [button, name] : {std::pair{storeButton, "scene_store"}, {helpButton, "scene_help"}}) {
        // Opens the card first, so that the button also has to put it away.
        bare.tap(placeOf("PowerMine"));
        bare.tap(button);
        EXPECT_EQ(screens.popUpName(), name);
        EXPECT_FALSE(panel().helpCard().isShown());
        closePopUp();
        EXPECT_TRUE(panel().isOpen() && field().isPaused());
    }
    EXPECT_EQ(analytics.back(), "In-game help click");
}

TEST_F(Panel, LeavingTakesTheCardAndADraggedIconAlong) {
    game.engine.touches.multitouch = true;
    // Counted before the card and the icon appear; after leaving, the stage must be back to this
    // number.
    const std::size_t onStage = game.engine.stage.children().size();
    bare.tap(placeOf("PowerMine"));
    shopper.pull("PowerTreeFrog", {300, 70}, 2);
    const Handle<const HelpPopup> help = panel().helpCard();
    // The icon has just been pulled out, which makes it the youngest child.
    const Handle<DisplayObject> icon = *panel().children().back();
    ASSERT_TRUE(isDragging() && help->isShown());

    bare.tap(menuButton);
    // A second tap on the way out must do no harm, nor may the finger that still holds the icon.
    bare.tap(menuButton);
    shopper.touch(TouchPhase::ended, anywhere, 2);
    // Checked before time goes on: both have to go with the tap and not with the change of screen.
    EXPECT_FALSE(help || icon);
    bare.run(1s);
    EXPECT_EQ(screens.screenName(), LoadingParams::name);
    EXPECT_EQ(game.engine.stage.children().size(), onStage);
    EXPECT_EQ(savedRecord()->juice, wealth);
}

/// The pixels that differ between two frames, and the box around them in content units.
struct Change {
    int pixels = 0;
    // Empty if the two frames are alike.
    std::optional<Rect> box;
};

// Both frames must have the same size, as `after` is read with the measures of `before`. Alpha is
// ignored. In a frame 960 pixels wide a pixel is half a unit, so the one at (100, 40) covers half
// a unit square from (50, 20).
Change changeBetween(const Snapshot& before, const Snapshot& after) {
    const float unitsPerPixel = contentSize.x / float(before.width);
    Change change;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            const Color a = before.at(x, y);
            const Color b = after.at(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            ++change.pixels;
            const Rect pixel = Rect::at(Vec2(x, y) * unitsPerPixel, Vec2{1, 1} * unitsPerPixel);
            change.box = change.box.value_or(pixel).united(pixel);
        }
    }
    return change;
}

// Makes a bench for each window size, which the fixture could not do.
TEST(PanelJuice, UpToSixDigitsAndTheJarStayWholeAndClearOfTheButtons) {
    for (const Vec2 window : {Vec2{480, 320}, Vec2{960, 640}}) {
        LevelBench bench({}, window);
        bench.enter(quietScript());
        Shopper shopper{bench.bare.backend, bench.game};
        shopper.openPanel();
        PowerupPanel& panel = shopper.panel();
        BitmapText* juice = nullptr;
        for (const auto& child : panel.children())
            if (auto* text = dynamic_cast<BitmapText*>(child.get())) juice = text;
        ASSERT_NE(juice, nullptr);
        const std::vector<Button*> buttons = visible<Button>(panel);
        ASSERT_EQ(buttons.size(), 4u);  // store, help, menu and resume; the switches are toggles

        // What the juice adds to the picture, with the buttons and without them.
        const auto inkOfJuice = [&](bool withButtons) {
            // The buttons are alike in both frames, so they drop out of the difference unless they
            // cover the juice. Everything is made visible again before the return, because the
            // next call starts from there.
            for (Button* button : buttons) button->isVisible = withButtons;
            const Snapshot shown = bench.bare.backend.snapshot(bench.game.engine);
            juice->isVisible = false;
            const Snapshot hidden = bench.bare.backend.snapshot(bench.game.engine);
            juice->isVisible = true;
            for (Button* button : buttons) button->isVisible = true;
            return changeBetween(hidden, shown);
        };
        for (const Amount amount : {0, 9, 99999, 999999}) {
            SCOPED_TRACE(testing::Message() << window.x << " pixels wide, " << amount << " juice");
            bench.game.user_data.juice = amount;
            panel.refresh();
            const Change alone = inkOfJuice(false);
            ASSERT_TRUE(alone.box);
            // A button lying over the juice would hide some of its pixels, and fewer would differ
            // with the buttons than without.
            EXPECT_EQ(inkOfJuice(true).pixels, alone.pixels) << "something lies over the juice";
            // Cutting the box to the content area leaves it unchanged only if it lies wholly
            // inside.
            EXPECT_EQ(alone.box->intersected(contentArea), *alone.box) << "the juice leaves the screen";
            for (const Button* button : buttons) {
                const Rect common = alone.box->intersected(button->contentBounds());
                // Boxes that merely touch along an edge are allowed, as their common part has no
                // width or no height.
                EXPECT_FALSE(common.width() > 0 && common.height() > 0) << "the juice meets " << button->id;
            }
        }
    }
}

}  // namespace
}  // namespace vex
