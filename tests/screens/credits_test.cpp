/*
 * Runs the credits in a headless game and checks how the roll drifts, comes round, holds still
 * under a finger, flings and springs back. The fixture goes in through the main menu, keeps a
 * pointer to the scroll view and lets six seconds pass before each test body. The tests then steer
 * with touches and frames and read only the vertical position, which falls as the roll moves up.
 */
#include "screens/menu_params.h"
#include "screens/screens_fixture.h"
#include "screens/scroll_view.h"

namespace vex {
namespace {

struct Credits : testing::Test, Menus {
    Credits() {
        enter(MainMenuParams{});
        press("btn_credits");
        roll = visible<ScrollView>(front()).at(0);
        run(6s);
    }

    float y() const { return roll->position.y; }

    /// How far the roll moves down in that time.
    float travel(Millis time) {
        const float before = y();
        run(time);
        return y() - before;
    }

    /// Leaves the finger down, after one frame in which it has moved that far.
    void drag(float distance) {
        touch(TouchPhase::began, grip);
        step();
        touch(TouchPhase::moved, grip + Vec2{0, distance});
        step();
    }

    static constexpr Vec2 grip{440, 200};  // beside the lines
    ScrollView* roll = nullptr;
};

TEST_F(Credits, DriftUpAndComeRoundAgain) {
    EXPECT_EQ(visible<RetinaText>(*roll).size(), 46u);
    EXPECT_NEAR(travel(1s), -30, 1);

    const float height = roll->size().y;
    // The drift is 0.03 units a millisecond, so this stops 3 units short of minus the height; the
    // next 200 ms carry the roll 6 units, over the edge and round to 320.
    run(Millis{(y() + height - 3) / 0.03});
    EXPECT_LT(y(), -height + 5);
    run(200ms);
    EXPECT_NEAR(y(), 320, 5);
}

TEST_F(Credits, StandStillUnderOneFingerAndIgnoreASecond) {
    engine.touches.multitouch = true;
    touch(TouchPhase::began, grip);
    const float held = y();
    touch(TouchPhase::began, {60, 250}, 2);
    touch(TouchPhase::moved, {60, 200}, 2);
    touch(TouchPhase::ended, {60, 200}, 2);
    run(500ms);
    EXPECT_EQ(y(), held);

    touch(TouchPhase::ended, grip);
    EXPECT_NEAR(travel(1s), -30, 1);
}

TEST_F(Credits, AFlingOutlastsAFrameOfNoTimeAndDiesAway) {
    const float before = y();
    drag(-20);
    EXPECT_NEAR(y(), before - 20, 0.01);
    step(0ms);
    touch(TouchPhase::ended, grip + Vec2{0, -20});

    // 20 units a frame, and nine tenths of that in each frame after.
    EXPECT_NEAR(travel(1s), -186, 5);
    // The fling has died away by now and only the drift is left.
    EXPECT_NEAR(travel(1s), -30, 1);
}

TEST_F(Credits, ResistBeingPulledPastTheirStart) {
    drag(250);
    const float pulled = y();
    ASSERT_GT(pulled, 320);
    // Past the start the roll follows at half pace: 20 more units of finger move it 10.
    touch(TouchPhase::moved, grip + Vec2{0, 270});
    EXPECT_NEAR(y(), pulled + 10, 0.01);
    step();
    touch(TouchPhase::ended, grip + Vec2{0, 270});
    run(200ms);
    EXPECT_EQ(y(), 320);
}

TEST_F(Credits, LeadBackToTheMenuWithTheMusicUnbroken) {
    press("btn_back");
    EXPECT_EQ(scenes.screenName(), MainMenuParams::name);
    EXPECT_EQ(backend.audio().playing(musicChannel), "game_music_march.ogg");
    // A count of one proves that the track was not started again.
    EXPECT_EQ(backend.audio().playCount("game_music_march.ogg"), 1);
}

}  // namespace
}  // namespace vex
