/*
 * Feeds frames of chosen lengths to the engine and checks what timers, tweens and sprite sequences
 * have done by then. The expected numbers follow from adding up the frame lengths. Several tests
 * let a callback destroy its own object or others in the middle of an update, which must neither
 * disturb that update nor let callbacks of the destroyed objects run.
 */
#include "engine/base/log.h"
#include "engine/display/sprite.h"
#include "engine_fixture.h"

namespace vex {
namespace {

class Animation : public EngineTest {
protected:
    // The grid gives 4 by 2, so 8 frames. A sequence names its first frame, frame count, time per
    // pass and, for "die", two passes. "overlong" would need frames 7 to 9, one more than there
    // are.
    Sprite& addSprite() {
        return stage.add<Sprite>(std::make_shared<SpriteSet>(SpriteSet{
            .name = "bug",
            .frames = gridFrames({40, 20}, {10, 10}),
            .sequences = {{"walk", 1, 4, 400ms}, {"die", 5, 2, 200ms, 2}, {"overlong", 7, 3, 100ms}}}));
    }
};

TEST_F(Animation, TimersKeepTheirBeatButDoNotBunchUpAfterAStall) {
    std::vector<double> times;
    engine.timers.every(owner, 100ms, [&] { times.push_back(engine.now().count()); });
    // The clock reads 60, 120, 180, 210, 1210, 1220 and 1310. Beats stay on multiples of 100, so
    // the one due at 200 comes at 210. The stall yields a single call, and the next waits for
    // 1300.
    for (const Millis frame : {60ms, 60ms, 60ms, 30ms, 1000ms, 10ms, 90ms}) backend.step(engine, frame);
    EXPECT_THAT(times, testing::ElementsAre(120, 210, 1210, 1310));
}

TEST_F(Animation, ATimerMayEndItsOwnerAndStartOthers) {
    auto shortLived = std::make_unique<Lifetime>();
    std::string calls;
    engine.timers.every(*shortLived, 10ms, [&] {
        // The callback goes on after its owner is gone, so it must stay alive until it returns.
        // The 20 timers added meanwhile must not upset the running update, and wait for a later
        // step even with no delay.
        shortLived.reset();
        for (int i = 0; i < 20; ++i) engine.timers.after(owner, 0ms, [&] { calls += "n"; });
        calls += "1";
    });
    engine.timers.after(*shortLived, 10ms, [&] { calls += "2"; });
    backend.step(engine);
    EXPECT_EQ(calls, "1");
    backend.run(engine, 100ms);
    EXPECT_EQ(calls, "1" + std::string(20, 'n'));
}

TEST_F(Animation, ATweenStartsFromWhereItsDelayLeftTheObject) {
    Group& object = stage.add<Group>();
    int completions = 0;
    object.tweenTo({.time = 200ms, .delay = 100ms, .easing = ease::inQuad, .x = 140, .onComplete = [&] {
                        ++completions;
                    }});
    // Set after the tween was made, so the start has to be read when the delay ends. At 200 ms the
    // tween is half through; inQuad gives 0.25, and 100 + 0.25 * 40 = 110. The y it was not given
    // stays at 7.
    object.position = {100, 7};
    backend.step(engine, 200ms);
    EXPECT_EQ(object.position, (Vec2{110, 7}));
    backend.run(engine, 1s);
    EXPECT_EQ(object.position, (Vec2{140, 7}));
    EXPECT_EQ(completions, 1);
}

TEST_F(Animation, EveryEasingRunsFromZeroToOneWithoutAJump) {
    for (const Easing easing : {ease::linear, ease::inQuad, ease::outQuad, ease::inOutQuad, ease::inExpo,
                                ease::outExpo, ease::outBounce, ease::blink}) {
        EXPECT_NEAR(easing(0), 0, 1e-4);
        EXPECT_NEAR(easing(1), 1, 1e-4);
        // A thousandth of the run may move the value by 0.03 at most, which leaves room for steep
        // curves but not for a jump.
        for (float i = 0; i < 1000; ++i) ASSERT_NEAR(easing(i / 1000), easing((i + 1) / 1000), 0.03);
    }
}

TEST_F(Animation, ATweensEndMayRemoveOtherTweensObjects) {
    Group& group = stage.add<Group>();
    const Handle<Group> child = group.add<Group>();
    // Both short tweens end in the same frame. The group's removes the group along with its child,
    // so neither the child's completion nor its longer tween may run.
    group.tweenTo({.time = 10ms, .alpha = 0, .onComplete = [&] { stage.removeChildren(); }});
    child->tweenTo({.time = 10ms, .x = 5, .onComplete = [] { ADD_FAILURE(); }});
    child->tweenTo({.time = 1s, .y = 5});
    backend.run(engine, 100ms);
    EXPECT_FALSE(child);
}

TEST_F(Animation, AnObjectWhoseLifeHasEndedCanStillBeRemoved) {
    Group& object = stage.add<Group>();
    // The life ends before the object leaves its parent; removal must still take it off the list
    // of children.
    object.expire();
    object.removeSelf();
    EXPECT_TRUE(stage.children().empty());
}

TEST_F(Animation, SequencesLoopPauseAndEndOnce) {
    Sprite& sprite = addSprite();
    int ends = 0;
    sprite.onEnd = [&] { ++ends; };
    sprite.play("walk");
    // A pass takes 400 ms at 100 ms a frame, so 650 ms is 250 ms into the second pass: frame 3.
    // The pause adds nothing, and 100 ms more reach frame 4.
    backend.step(engine, 650ms);
    EXPECT_EQ(sprite.frame(), 3);
    sprite.pause();
    backend.step(engine, 100ms);
    sprite.play();
    backend.step(engine, 100ms);
    EXPECT_EQ(sprite.frame(), 4);

    sprite.play("die");
    backend.step(engine, 250ms);
    // 50 ms into the second pass. The number counts within the sequence, so it is 1 and not 5.
    EXPECT_EQ(std::pair(sprite.frame(), ends), std::pair(1, 0));
    backend.step(engine, 3s);
    // Playing on after the end neither restarts the sequence nor calls onEnd again; it rests on
    // its last frame.
    sprite.play();
    backend.step(engine, 3s);
    EXPECT_EQ(std::pair(sprite.frame(), ends), std::pair(2, 1));

    EXPECT_THROW(sprite.play("fly"), DataError);
    EXPECT_THROW(sprite.play("overlong"), DataError);
}

TEST_F(Animation, TheShortestPassesShowAFrameOfTheirOwnFarPastTheFramesAnIntCounts) {
    // The most frames and passes that the catalogue takes, at the shortest pass it takes.
    constexpr int frames = 100'000;
    constexpr int passes = 1'000'000;
    Sprite& sprite = stage.add<Sprite>(
        std::make_shared<SpriteSet>(SpriteSet{.name = "swarm",
                                              .frames = gridFrames({frames, 1}, {1, 1}),
                                              .sequences = {{"buzz", 1, frames, 1ms, passes}}}));
    int ends = 0;
    sprite.onEnd = [&] { ++ends; };
    sprite.play("buzz");
    const Millis step = 24'999.37ms;  // some 2.5e9 frames a step, and never a whole number of passes
    // Each step covers about 2.5e9 frames, more than a 32-bit int can hold. Forty steps reach
    // 999974.8 ms, still short of the million, and the step after the loop passes the end.
    for (Millis left = passes * 1ms - step; left > 0ms; left -= step) {
        backend.step(engine, step);
        ASSERT_GE(sprite.frame(), 1);
        ASSERT_LE(sprite.frame(), frames);
        ASSERT_NE(sprite.frame(), 1) << "a fraction of a pass shows a frame past the first";
        ASSERT_EQ(ends, 0);
    }
    backend.step(engine, step);
    EXPECT_EQ(std::pair(sprite.frame(), ends), std::pair(frames, 1));
}

TEST_F(Animation, ASequencesEndMayRemoveSpritesThatArePlaying) {
    int ends = 0;
    for (int i = 0; i < 3; ++i) {
        Sprite& sprite = addSprite();
        sprite.play("die");
        sprite.onEnd = [&] {
            // All three sprites are due to end in this frame. The first to do so removes them all,
            // itself included, so the other two callbacks must not run.
            stage.removeChildren();
            ++ends;
        };
    }
    backend.run(engine, 1s);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace vex
