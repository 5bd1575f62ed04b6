/*
 * Exercises the frame clock, the timers, a scene with its objects, and the state machine, all on
 * simulated time. Objects and sinks append short marks to strings as their hooks run, and the
 * tests compare the whole string, which checks number and order of calls at once. The scene tests
 * share a fixture whose scene reports level events to a log.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "core/world/effects.h"
#include "core/world/scene.h"
#include "core/world/states.h"
#include "engine/base/log.h"
#include "support/test_game.h"

namespace vex {
namespace {

// Leaves one letter per hook: p for pause, r for resume, d for destroy. The constructor has to ask
// for pause notices.
struct Probe : DefaultObject {
    Probe(Scene& scene, const Record& params) : DefaultObject(scene, params) { listenToPause(true); }

    void onPause() override { story += "p"; }
    void onResume() override { story += "r"; }
    void destroy() override { story += "d"; }

    std::string story;
};

// Names are joined without a separator, so an event that fired twice would read "latelate".
struct EventLog : LevelEventSink {
    void invokeEvent(std::string_view name, DefaultObject*) override { names += name; }
    std::string names;
};

class World : public testing::Test, public BareGame {
protected:
    World() {
        scene.levelLogic = events;
        // The first frame measures 0 however long it is, as the FrameClock test shows. Spending it
        // here makes later steps count in full.
        step();
    }

    Probe& addProbe(const Record& params = {}) { return scene.create<Probe>(params, scene); }

    // Declared before the scene, so it is destroyed after the scene that points to it.
    EventLog events;
    Scene scene{game, engine.stage};
};

TEST(FrameClock, MeasuresEveryFrameUnclamped) {
    for (const bool godMode : {false, true}) {
        BareGame bench({}, {.GOD_MODE = godMode});
        std::vector<double> times;
        bench.engine.enterFrame.connect(
            bench.game, [&](FrameEvent& frame) { times.push_back(frame.lastFrameTime.count()); });
        for (const Millis frame : {700ms, 20ms, 2500ms}) bench.step(frame);

        // God mode runs time ten times as fast: the 2500 ms frame is reported as 25 seconds,
        // without an upper limit.
        const double pace = godMode ? 10 : 1;
        ASSERT_EQ(times.size(), 3u);
        EXPECT_EQ(times[0], 0);
        EXPECT_DOUBLE_EQ(times[1], 0.02 * pace);
        EXPECT_DOUBLE_EQ(times[2], 2.5 * pace);
    }
}

TEST(Tickrun, ATinyPeriodCannotHoldUpAFrame) {
    Tickrun timers;
    Lifetime owner;
    int ticks = 0;
    timers.every(owner, Seconds(1e-6), [&] { ++ticks; });
    // A period of a microsecond would mean a million calls in this second. About 1000 are
    // expected, so the period is held to roughly a millisecond.
    timers.update(1s);
    EXPECT_NEAR(ticks, 1000, 1);
}

TEST(Tickrun, FiresForEveryWholePeriodAndCarriesTheRest) {
    Tickrun timers;
    Lifetime owner;
    int once = 0;
    int ticks = 0;
    TimerHandle victim;
    timers.after(owner, 1s, [&] {
        ++once;
        // The victim is due in the same update, so cancelling must work even then. It is captured
        // by reference because its timer is only made afterwards.
        victim.cancel();
    });
    victim = timers.after(owner, 1s, [] { FAIL(); });
    const TimerHandle periodic = timers.every(owner, 0.25s, [&] { ++ticks; });

    // One second holds four periods of 0.25 s. The further 0.1 s is carried, which leaves 0.15 s
    // to the fifth tick.
    timers.update(1s);
    timers.update(0.1s);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(ticks, 4);
    EXPECT_DOUBLE_EQ(periodic.timeLeft().count(), 0.15);
    EXPECT_THROW(timers.after(owner, 0s, [] {}), DataError);
}

TEST_F(World, TimeStandsStillWhileItIsPaused) {
    Probe& early = addProbe();
    scene.invokeDelayedEvent(1s, "late");
    // Play time is 500 + 499 = 999 ms before the last step and 1001 ms after it, so the event due
    // at 1000 ms fires there. The 60 paused seconds do not count.
    step(500ms);
    scene.pause();
    // A second pause changes nothing: each probe notes one "p", and one resume is enough.
    scene.pause();
    // An object made during a pause is told of it as well, so its story also reads "pr".
    Probe& late = addProbe();
    step(60s);
    scene.resume();
    step(499ms);
    EXPECT_EQ(events.names, "");
    step(2ms);

    EXPECT_EQ(events.names, "late");
    EXPECT_NEAR(scene.playTime().count(), 1.001, 1e-9);
    EXPECT_EQ(early.story, "pr");
    EXPECT_EQ(late.story, "pr");
}

TEST_F(World, ApplyCopesWithObjectsThatComeAndGo) {
    Probe& first = addProbe();
    Probe& second = addProbe();
    Probe& third = addProbe();
    scene.CreateObject({{"script", "NoSuchClass"}});

    // The first call removes the second probe, which is not visited yet, and then its own. Probes
    // added during the pass are not visited, otherwise it would never end. A callback without a
    // result lets the pass finish, and apply returns true.
    EXPECT_TRUE(scene.apply<Probe>([&](Probe& probe) {
        probe.story += "!";
        second.removeSelf();
        first.removeSelf();
        for (int i = 0; i < 50; ++i) addProbe();
    }));
    EXPECT_EQ(first.story + "," + second.story + "," + third.story, "!d,d,!");

    step();
    int calls = 0;
    // A callback that returns false stops the pass, and apply passes that on.
    EXPECT_FALSE(scene.apply<DefaultObject>([&](DefaultObject&) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
    // The callback ran for the first and third probes, adding 50 each time; with the third itself
    // that makes 101.
    EXPECT_EQ(scene.countFiltered<Probe>(&Probe::isValid), 101);
}

TEST_F(World, NothingOutlivesIt) {
    Layer& layer = scene.CreateLayer({});
    const Handle<Probe> probe = addProbe({{"layer", &layer}});
    EXPECT_EQ(probe->layer(), &layer);
    probe->setTimeout(1s, [] { FAIL(); });
    scene.CreateObject({{"script", "Splash"}, {"layer", &layer}, {"filename", "images_iphone/blank.png"}});
    scene.invokeDelayedEvent(1s, "late");

    // A timer of the probe and a delayed event are both pending here; neither may run afterwards,
    // and the handle must become empty.
    scene.destroy();
    run(2s);
    EXPECT_FALSE(probe);
    EXPECT_EQ(events.names, "");
}

// What the engine refuses of an object ends the game, but the message must say which object it was.
TEST_F(World, AValueThatTheEngineRefusesNamesTheObject) {
    scene.registerClass("Probe",
                        [this](const Record& params) { return std::make_unique<Probe>(scene, params); });
    // Radius 0 is below the smallest allowed, 0.1, so making any object from this record throws.
    const Record body{{"physicBody", Record{{"enabled", true}, {"radius", 0}}}};
    const auto messageOf = [](const auto& attempt) {
        try {
            attempt();
        } catch (const DataError& error) {
            return std::string(error.what());
        }
        // Returned when nothing was thrown, so a missing refusal shows up as a wrong message.
        return std::string("nothing refused");
    };

    EXPECT_EQ(messageOf([&] {
                  scene.CreateObject(body.with({{"script", "Probe"}}));
              }),
              "making a Probe: a body needs a radius from 0.1 to 100000");
    EXPECT_EQ(messageOf([&] {
                  scene.CreateObject(body.with({{"script", "Probe"}, {"name", "Bucket"}}));
              }),
              "making the Probe \"Bucket\": a body needs a radius from 0.1 to 100000");
    EXPECT_EQ(messageOf([&] { scene.CreateObject(body); }),
              "making a DefaultObject: a body needs a radius from 0.1 to 100000");
    EXPECT_EQ(messageOf([&] {
                  // The message takes the name from the script value, not from the C++ type, and
                  // chooses "an" before a vowel.
                  scene.create<Probe>(body.with({{"script", "Egg"}}), scene);
              }),
              "making an Egg: a body needs a radius from 0.1 to 100000");
    EXPECT_EQ(messageOf([&] {
                  // Of the 500 letters the message keeps 40, followed by dots.
                  scene.create<Probe>(body.with({{"script", std::string(500, 'P')}}), scene);
              }),
              fmt::format("making a {}...: a body needs a radius from 0.1 to 100000", std::string(40, 'P')));

    Probe& probe = addProbe({{"script", "Probe"}, {"name", "Frog"}});
    EXPECT_EQ(messageOf([&] { probe.setTimeout(0s, [] {}); }),
              "a timer of the Probe \"Frog\": time must be a positive number");
    EXPECT_EQ(messageOf([&] { probe.setInterval(-1s, [] {}); }),
              "a timer of the Probe \"Frog\": time must be a positive number");
}

TEST_F(World, MarksFadeAndRemoveThemselves) {
    // BurnSplash lasts 2000 ms although the record below gives 3000 to every mark.
    const std::pair<const char*, Millis> marks[] = {
        {"Splash", 3000ms}, {"Crater", 3000ms}, {"BurnSplash", 2000ms}};
    for (const auto& [script, life] : marks) {
        const Handle<DefaultObject> mark = scene.CreateObject(
            {{"script", script}, {"filename", "images_iphone/blank.png"}, {"disapearDuration", 3000}});
        // One millisecond before its end the mark still exists but is nearly invisible; one
        // millisecond after it, the handle is empty.
        step(life - 1ms);
        ASSERT_TRUE(mark) << script;
        EXPECT_LT(mark->displayObject.alpha, 0.01f);
        step(2ms);
        EXPECT_FALSE(mark) << script;
    }
}

// The base class is itself the default state. Its hooks do nothing, so entering or leaving it adds
// nothing to the log.
struct Mood {
    explicit Mood(std::string& log) : log(log) {}
    virtual ~Mood() = default;
    virtual void enter(const Mood&) {}
    virtual void exit(const Mood&) {}
    std::string& log;
};

struct Cross : Mood {
    using Mood::Mood;
    void enter(const Mood&) override { log += "<"; }
    void exit(const Mood&) override { log += ">"; }
};

// Replaces enter only, so leaving this state still writes the ">" of Cross.
struct Furious : Cross {
    using Cross::Cross;
    void enter(const Mood&) override { log += "!"; }
};

TEST(StateMachine, RunsHooksOnlyOnARealChangeAndKnowsExtendedStates) {
    std::string log;
    StateMachine<Mood> mood(log);
    // Entering Cross writes "<" and repeating it writes nothing. Furious first leaves Cross with
    // ">" and then writes "!". It derives from Cross, so is<Cross>() holds, and going to the
    // default adds the last ">".
    mood.gotoState<Cross>(log);
    mood.gotoState<Cross>(log);
    mood.gotoState<Furious>(log);
    EXPECT_TRUE(mood.is<Cross>());
    mood.gotoDefault();
    EXPECT_EQ(log, "<>!>");
    EXPECT_TRUE(mood.isDefault());
}

}  // namespace
}  // namespace vex
