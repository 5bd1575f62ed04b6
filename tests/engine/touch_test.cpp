/*
 * Checks who hears a touch, and in what order. Boxes, groups and a listener for the whole screen
 * write their name and the phase into one log; each test sends touches through the backend and
 * compares the log. The tests cover hit areas, focus, several fingers, suspending, removal during
 * a touch, and alerts.
 */
#include "engine_fixture.h"

namespace vex {
namespace {

class Touch : public EngineTest {
protected:
    Touch() { engine.touches.listen(owner, logging("screen")); }

    /// Logs its name with the first letter of the phase.
    TouchHandler logging(std::string name, bool handles = false) {
        return [this, name, handles](const TouchEvent& event) {
            // The phase is the index into the letters, so they must keep the order of the enum:
            // began, moved, ended, cancelled. The name is captured by value because the handler
            // outlives this call.
            log.push_back(name + ":" + "bmec"[static_cast<int>(event.phase)]);
            return handles;
        };
    }

    Rectangle& addBox(Group& parent, std::string name, bool handles = false) {
        Rectangle& box = parent.addAt<Rectangle>(spot, Vec2{40, 20});
        box.onTouch = logging(std::move(name), handles);
        return box;
    }

    // Empties the log first, so the result holds only what this one touch caused.
    std::vector<std::string> heard(TouchPhase phase, Vec2 point, TouchId id = 1) {
        log.clear();
        backend.touch(engine, id, phase, point);
        return log;
    }

    // Replaces the object's handler for one tap and leaves it without any, so an earlier handler
    // is lost. The assignment also returns true, which claims the touch.
    bool reaches(DisplayObject& object, Vec2 point) {
        bool reached = false;
        object.onTouch = [&](const TouchEvent&) { return reached = true; };
        backend.tap(engine, point);
        object.onTouch = {};
        return reached;
    }

    static constexpr Vec2 spot{100, 100};
    static constexpr Vec2 elsewhere{300, 300};
    std::vector<std::string> log;
};

using enum TouchPhase;
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(Touch, GoesFromFrontToBackUntilItIsHandled) {
    Rectangle& back = addBox(stage, "back");
    Group& group = stage.add<Group>();
    group.onTouch = logging("group");
    addBox(group, "lower");
    addBox(group, "upper");
    // Children come before their group and the one added last comes first. The screen's listener
    // hears a touch only if no object has handled it.
    EXPECT_THAT(heard(began, spot), ElementsAre("upper:b", "lower:b", "group:b", "back:b", "screen:b"));
    EXPECT_THAT(heard(moved, elsewhere), ElementsAre("screen:m"));

    back.onTouch = logging("back", true);
    back.toFront();
    EXPECT_THAT(heard(ended, spot), ElementsAre("back:e"));
}

TEST_F(Touch, HitsFollowTransformsMasksAndVisibility) {
    Group& group = stage.addAt<Group>(spot);
    Rectangle& box = group.add<Rectangle>(Vec2{40, 20});
    box.setReferencePoint(anchor::centerLeft);
    group.rotation = 90;
    group.setScale(2);
    // The box spans 0 to 40 by -10 to 10 in the group. Turned by 90 degrees, doubled and moved by
    // 100, it covers x 80 to 120 and y 100 to 180, so 115,175 is inside, 125 is too far right and
    // y 95 is above it.
    EXPECT_TRUE(reaches(box, {115, 175}));
    EXPECT_FALSE(reaches(box, {125, 175}));
    EXPECT_FALSE(reaches(box, {100, 95}));
    EXPECT_NEAR(stage.localBounds().bottom, 180, 0.01);

    // Leaves 0 to 20 along the box, which is y 100 to 140 on the stage: 175 is cut off and 135
    // still hits.
    group.mask = Rect{0, -10, 20, 10};
    EXPECT_FALSE(reaches(box, {115, 175}));
    EXPECT_TRUE(reaches(box, {115, 135}));

    box.alpha = 0;
    EXPECT_FALSE(reaches(box, {115, 135}));
    // Makes up for zero alpha, but not for a hidden parent, as the last check shows.
    box.isHitTestable = true;
    EXPECT_TRUE(reaches(box, {115, 135}));
    group.isVisible = false;
    EXPECT_FALSE(reaches(box, {115, 135}));
}

TEST_F(Touch, FocusHoldsOneFingerUntilItsObjectGoes) {
    engine.touches.multitouch = true;
    Rectangle& box = addBox(stage, "box", true);
    heard(began, spot);
    engine.touches.setFocus(box, 1);
    // The finger is off the box by now, so only the focus can bring the touch there. The second
    // finger has no focus and goes by position.
    EXPECT_THAT(heard(moved, elsewhere), ElementsAre("box:m"));
    EXPECT_THAT(heard(began, elsewhere, 2), ElementsAre("screen:b"));

    box.removeSelf();
    backend.step(engine);
    EXPECT_THAT(heard(ended, spot), ElementsAre("screen:e"));
}

TEST_F(Touch, WithoutMultitouchASecondFingerIsIgnoredUntilItLifts) {
    heard(began, spot, 1);
    EXPECT_THAT(heard(began, spot, 2), IsEmpty());
    heard(ended, spot, 1);
    // The second finger stays ignored even after the first has lifted; otherwise a move and an end
    // would arrive without a beginning.
    EXPECT_THAT(heard(moved, spot, 2), IsEmpty());
    EXPECT_THAT(heard(ended, spot, 2), IsEmpty());
}

TEST_F(Touch, SuspendingCancelsFingersFirst) {
    engine.suspended.connect(owner, [&] { log.push_back("suspended"); });
    heard(began, spot);
    engine.suspend();
    // The cancel must come before the signal. The finger is then forgotten, so its later end is
    // not heard.
    EXPECT_THAT(log, ElementsAre("screen:b", "screen:c", "suspended"));
    EXPECT_THAT(heard(ended, spot), IsEmpty());
}

TEST_F(Touch, AHandlerMayRemoveEverythingUnderTheFinger) {
    Group& group = stage.add<Group>();
    group.onTouch = logging("group");
    addBox(group, "lower");
    Rectangle& upper = addBox(group, "upper");
    // The handler destroys itself and its group while it runs, then reads its captured name. Forty
    // characters are too long for a string's inline storage in the usual libraries, so a closure
    // freed too early would be reading released memory.
    upper.onTouch = [&, name = std::string(40, 'x')](const TouchEvent&) {
        upper.onTouch = {};
        group.removeSelf();
        log.push_back(name.substr(39));
        return false;
    };
    EXPECT_THAT(heard(began, spot), ElementsAre("x", "screen:b"));
    backend.step(engine);
    EXPECT_THAT(stage.children(), IsEmpty());
}

TEST_F(Touch, AlertsTakeEveryTouchAndComeInTurn) {
    Rectangle& box = addBox(stage, "box", true);
    heard(began, spot);
    engine.touches.setFocus(box, 1);

    std::vector<int> chosen;
    // The third alert is asked for while the first is being answered, so it has to queue behind
    // the second, which is already waiting.
    engine.alerts.show("First", "Sure?", {"No", "Yes"}, [&](int button) {
        chosen.push_back(button);
        engine.alerts.show("Third", "", {});
    });
    engine.alerts.show("Second", "", {"Close"}, [&](int button) { chosen.push_back(button); });
    backend.run(engine, 500ms);

    // Beside the buttons, and sliding from one to the other, chooses nothing.
    backend.tap(engine, {5, 5});
    backend.touch(engine, 1, began, engine.alerts.buttonPosition(0));
    backend.touch(engine, 1, ended, engine.alerts.buttonPosition(1));

    // That First is still current shows that the stray taps chose nothing. Third was given no
    // buttons, yet its position 0 can be tapped to close it.
    for (const auto& [title, button] : {std::pair{"First", 1}, {"Second", 0}, {"Third", 0}}) {
        ASSERT_NE(engine.alerts.current(), nullptr);
        EXPECT_EQ(engine.alerts.current()->title, title);
        backend.tap(engine, engine.alerts.buttonPosition(button));
    }
    EXPECT_THAT(chosen, ElementsAre(1, 0));
    // The focused finger was cancelled by the alert, and none of the taps on the alerts reached
    // the box or the screen.
    EXPECT_THAT(log, ElementsAre("box:b", "box:c"));
    EXPECT_EQ(engine.alerts.current(), nullptr);
    EXPECT_THAT(heard(began, spot), ElementsAre("box:b"));
}

}  // namespace
}  // namespace vex
