// Whatever a bug is told, in whatever state, it must leave the field in the end: else a level never ends.

#include <map>

#include "actors/bug_field.h"

namespace vex {
namespace {

// Used both for the ways into a state and for the messages. The name goes into the failure trace,
// and "held still" is also looked up by it in the cleanup.
struct Act {
    const char* name;
    std::function<void(BugField&, Enemy&)> on;
};

// Stands in for a shield, of which a bug only remembers the identity.
const DefaultObject& shieldOf(BugField& bench) {
    return bench.food();
}

// The bug may leave the field during the wait, so it is watched through a handle, and its
// disappearance ends the wait early. The failed assertion returns from this helper alone; the
// caller has to check for it.
void waitFor(BugField& bench, Enemy& enemy, std::string_view sequence) {
    const Handle<Enemy> bug = enemy;
    bench.runUntil([&] { return !bug || bug->sequence() == sequence; }, 15s);
    ASSERT_TRUE(bug && bug->sequence() == sequence) << "never played " << sequence;
}

void tapIt(BugField& bench, Enemy& bug) {
    bench.tap(bug.position());
}

// The hold is taken while the field is paused, so that the resume passes this bug by. It stays
// paused until stayOnPause(false) and onResume().
void holdStill(BugField& bench, Enemy& bug) {
    bench.field.pause();
    bug.stayOnPause(true);
    bench.field.resume();
}

/// The ways into the states that every kind has. A new bug is in its first state, and a touch leads to the
/// stun, the crash, the grip, the hatching or the unmasking of the kinds that have one.
const std::vector<Act> commonStates = {
    {"new", [](BugField&, Enemy&) {}},
    {"under way", [](BugField& bench, Enemy&) { bench.run(500ms); }},
    {"touched", [](BugField& bench, Enemy& bug) { bench.touch(TouchPhase::began, bug.position(), 2); }},
    {"blasted",
     [](BugField&, Enemy& bug) {
         bug.hit({.explosion = {0, 30}, .damage = 10});
     }},
    {"frozen", [](BugField&, Enemy& bug) { bug.freeze(); }},
    {"at a shield", [](BugField& bench, Enemy& bug) { bug.onShieldCollosion(shieldOf(bench)); }},
    {"held still", holdStill},
    {"dying", [](BugField&, Enemy& bug) { bug.onDamage(1000); }},
    {"biting",
     [](BugField& bench, Enemy& bug) {
         // With the bug moved onto the food, a physics step of zero length registers the contact
         // without any time passing.
         bug.displayObject.position = bench.food().position();
         bench.engine.physics.advance(0s);
         ASSERT_TRUE(bug.isBiting());
     }},
};

// The lambda copies the pointer and not the text, so the argument must outlive the table, as the
// string literals below do.
Act playing(const char* sequence) {
    return {sequence, [sequence](BugField& bench, Enemy& bug) { waitFor(bench, bug, sequence); }};
}

// The spiral counts as over once the velocity is no longer zero, which has to happen within 10
// seconds.
const Act pastTheSpiral{"past the spiral", [](BugField& bench, Enemy& bug) {
                            ASSERT_TRUE(bench.runUntil([&] { return bug.velocity() != Vec2{}; }, 10s));
                        }};

// Looked up by the test parameter and added to the common states. A key spelled otherwise than in
// kinds is not found, and its states are silently left out.
const std::map<std::string, std::vector<Act>> ownStates = {
    {"DiggerBug", {playing("dig_in"), playing("walk_underground"), playing("dig_out")}},
    {"Jumper", {playing("jump")}},
    {"BigFly", {pastTheSpiral}},
    {"FlyingBug", {pastTheSpiral}},
    {"Egg", {{"empty", [](BugField& bench, Enemy& bug) { tapIt(bench, bug), bench.run(700ms); }}}},
};

const std::vector<Act> messages = {
    {"push",
     [](BugField&, Enemy& bug) {
         bug.hit({.explosion = {-10, 20}});
     }},
    {"blast",
     [](BugField&, Enemy& bug) {
         bug.hit({.explosion = {-100, 0}, .damage = 100});
     }},
    {"power-hit", [](BugField&, Enemy& bug) { bug.hit({.damage = 5555, .fromPowerHit = true}); }},
    {"freeze", [](BugField&, Enemy& bug) { bug.freeze(); }},
    {"held freeze", [](BugField& bench, Enemy& bug) { holdStill(bench, bug), bug.freeze(); }},
    {"preUnfreeze", [](BugField&, Enemy& bug) { bug.preUnfreeze(); }},
    {"unfreeze", [](BugField&, Enemy& bug) { bug.unfreeze(); }},
    {"burn", [](BugField&, Enemy& bug) { bug.burn(); }},
    {"held burn", [](BugField& bench, Enemy& bug) { holdStill(bench, bug), bug.burn(); }},
    {"slowdown", [](BugField&, Enemy& bug) { bug.slowdown(true); }},
    {"poison", [](BugField&, Enemy& bug) { bug.addDamageSpeed(20); }},
    {"blade", [](BugField&, Enemy& bug) { bug.catanaHit(); }},
    {"shield", [](BugField& bench, Enemy& bug) { bug.onShieldCollosion(shieldOf(bench)); }},
    {"shield left", [](BugField& bench, Enemy& bug) { bug.onShieldDestroyed(shieldOf(bench)); }},
    {"frog",
     [](BugField&, Enemy& bug) {
         bug.cancelTurns(), bug.setTarget({200, 80});
     }},
    {"radar", [](BugField&, Enemy& bug) { bug.unmask(), bug.mask(); }},
    {"sound", [](BugField&, Enemy& bug) { bug.onSoundOff(), bug.onSoundOn(); }},
    {"pause", [](BugField& bench, Enemy&) { bench.field.pause(); }},
    {"resume", [](BugField&, Enemy& bug) { bug.onResume(); }},
    {"tap", tapIt},
};

const char* const kinds[] = {"SmallBug",   "SmallBug2",     "SmallBug3",        "StrongBug",   "ArmoredBug",
                             "BombBug",    "StinkyBug",     "Cockroach",        "ColoradoBug", "PinkLarva",
                             "PinkLarva2", "PinkMamaBug",   "PinkMamaBug2",     "BigFly",      "SmallFly",
                             "SlugBug",    "SplitterLarva", "SmallSplitterBug", "SplitterBug", "NinjaBug",
                             "FlyingBug",  "Egg",           "QueenBug",         "DiggerBug",   "Termite",
                             "Jumper",     "Incognito"};

class BugMessages : public testing::TestWithParam<const char*> {};

// Plays each state with each message: 9 common states and 20 messages make 180 scenarios, and the
// three states of DiggerBug's own raise that to 240. They share one bench, so whatever a scenario
// leaves behind reaches the next.
TEST_P(BugMessages, TheBugAlwaysEnds) {
    BugField bench;
    Battlefield& field = bench.field;
    std::vector<Act> states = commonStates;
    if (const auto own = ownStates.find(GetParam()); own != ownStates.end()) {
        states.insert(states.end(), own->second.begin(), own->second.end());
    }

    for (const Act& state : states) {
        for (const Act& message : messages) {
            SCOPED_TRACE(std::string(state.name) + ", then " + message.name);
            bench.food().restore();
            bench.run(50ms);  // for the last bomb's blast to pass
            const Handle<Enemy> bug = bench.spawn(
                GetParam(), {30, 60}, {{"sector", 4}, {"developDistance", 70}, {"maxTurnDuration", 0.6}});
            // An assertion that fails inside a state returns only from its lambda or helper.
            // Without this check the scenario would go on from a state that was not reached.
            ASSERT_NO_FATAL_FAILURE(state.on(bench, *bug));
            ASSERT_TRUE(bug);
            // Read before the message, so that the check after it notices a message that calls a
            // leaving bug back. A bug that is gone by then passes.
            const bool wasLeaving = bug->isLeaving();
            message.on(bench, *bug);
            ASSERT_TRUE(!wasLeaving || !bug || bug->isLeaving());
            bench.run(100ms);

            // Whoever has begun something ends it; the holds of a freeze and a burn are the bug's to give
            // back.
            bench.touch(TouchPhase::ended, {30, 60}, 2);
            field.resume();
            if (bug && bug->isFrozen()) bug->unfreeze();
            // Must name the object that the collision named, since a bug ignores the end of any
            // other shield and would stand still until the time runs out.
            if (bug) bug->onShieldDestroyed(shieldOf(bench), contentCenter);
            if (bug && std::string_view(state.name) == "held still") bug->stayOnPause(false), bug->onResume();

            // Gathered with &= over all frames, so one bad frame is remembered even if later ones
            // are fine. Infinity or NaN in either the length or the angle makes their sum
            // non-finite.
            bool finite = true;
            const auto ended = [&] {
                field.apply<Enemy>([&](Enemy& each) {
                    finite &= std::isfinite(each.position().length() + each.rotation());
                });
                return field.aliveCounter == 0;
            };
            ASSERT_TRUE(bench.runUntil(ended, 120s, 60ms));
            ASSERT_TRUE(finite);
            // A bug that leaves without giving back its share of these counts, or its buzzing
            // channel, would otherwise spoil the scenarios that follow on the same bench.
            ASSERT_EQ(field.aliveColoradosCounter, 0);
            ASSERT_EQ(field.fliesInTheAir, 0);
            ASSERT_EQ(field.buzzChannel, noChannel);
        }
    }
}

// The limits are game time, so the coarse run gets the longer one: 1200 s in frames of 3 s are
// just 400 frames, while 90 s in frames of 4 ms are 22500.
TEST_P(BugMessages, ItEndsAtAnyFrameRateAndReadsNothingFromDisk) {
    BugField bench;
    // Forgets what building the bench has read, so that the list checked at the end holds later
    // loads only.
    bench.backend.loads.clear();
    for (const Millis frame : {4ms, 3000ms}) {
        bench.spawn(GetParam(), {-20, 100}, {{"sector", 4}});
        EXPECT_TRUE(bench.runUntilEmpty(frame < 1s ? 90s : 1200s, frame)) << frame.count() << " ms";
    }

    // Drops the textures that nothing holds at this point. A death that needs one of them would
    // have to read it again, and the load would be listed.
    bench.engine.textures.releaseUnused();
    for (const DeathType death :
         {DeathType::normal, DeathType::frozen, DeathType::electric, DeathType::burned}) {
        const Handle<Enemy> bug = bench.spawn(GetParam());
        bug->addDamageSpeed(1);
        if (death == DeathType::frozen) bug->freeze();
        // Set before the damage, because the kill recorded in the next step has to carry it.
        bug->deathType = death;
        bug->onDamage(1000);
        bench.step();
        EXPECT_EQ(bench.kills.back().deathType, death);
    }
    for (const auto& load : bench.backend.loads) ADD_FAILURE() << "read in mid-wave: " << load.file;
}

INSTANTIATE_TEST_SUITE_P(Kinds, BugMessages, testing::ValuesIn(kinds),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace vex
