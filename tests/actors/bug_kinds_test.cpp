/*
 * Checks the special behaviour of each kind of bug by playing short scenes on a `BugField`. A
 * scene spawns bugs, often with properties that fix a random range to one value, then taps, drags,
 * freezes or lets time run, and compares the bug's state, the recorded kills, the progress or the
 * sounds played. Many checks come in pairs, just before and just after a moment when something
 * should change, so changing a duration in one `run` usually means changing its neighbour.
 */
#include <numbers>
#include <optional>

#include "actors/bucket.h"
#include "actors/bug_field.h"
#include "actors/bugs/queen_bug.h"

namespace vex {
namespace {

struct BugKinds : testing::Test, BugField {
    Bucket& addBucket() {
        return field.create<Bucket>(
            {{"x", 457}, {"y", 350}, {"properties", Record{{"destX", 457}, {"destY", 290}}}}, field);
    }

    // The death type is set first, because the damage may kill within the call and the kill is
    // recorded with the type that the bug has then. The step lets the consequences play out before
    // the test looks.
    void kill(const Handle<Enemy>& bug, DeathType death = DeathType::normal) {
        bug->deathType = death;
        bug->onDamage(1000);
        step();
    }

    void clear() { field.apply<Enemy>(&Enemy::removeSelf); }
};

float distance(Vec2 from, Vec2 to) {
    return (to - from).length();
}

// The two checks, at 4.8 s and 7.1 s, stand on either side of the moment when the roach gives up
// its detours and makes for the food.
TEST_F(BugKinds, CockroachVisitsSevenToTenPointsBeforeTheFood) {
    food().deactivate();
    const auto roach = spawn("Cockroach");
    run(4800ms);
    EXPECT_NE(roach->target(), food().position());
    run(2300ms);
    EXPECT_EQ(roach->target(), food().position());
}

// The stun is set to 1 s. At 0.9 s a tap would hurt, and the slide has covered between 50 and 100
// units. At 1.1 s the stun is over, so the next tap only starts another one and the health stays
// at 100.
TEST_F(BugKinds, SlugSlidesFromTheFirstTapAndDiesOnlyWhileStunned) {
    const auto slug = spawn("SlugBug", {60, 160}, {{"stunDuration", 1}});
    tap({60, 170});
    run(900ms);
    EXPECT_NEAR(slug->position().y, 160 - 75, 25.01);
    EXPECT_EQ(slug->tapEffect(), TapEffect::hurts);
    run(200ms);
    tap(slug->position() + Vec2{0, -5});
    run(100ms);
    EXPECT_EQ(slug->health(), 100);

    // A freeze in the middle of the slide must leave the slug walking once it thaws. After that it
    // again takes two taps: one to stun it and one to kill it.
    field.liveFreezes = 1;
    slug->freeze();
    field.liveFreezes = 0;
    slug->unfreeze();
    EXPECT_EQ(slug->sequence(), "walk");
    tap(slug->position());
    tap(slug->position());
    EXPECT_TRUE(slug->isDying());
}

// The run stops at the first frame in which x is no longer 60. By then the termite is already at
// 80, so it covers the 20 units in one go and not step by step.
TEST_F(BugKinds, TermiteStepsOutOfItsHoleWhenItHasClimbed) {
    const auto termite = spawn("Termite");
    ASSERT_TRUE(runUntil([&] { return termite->position().x != 60; }));
    EXPECT_GT(engine.now(), 400ms);
    EXPECT_NEAR(termite->position().x, 80, 0.5);
}

// The bomb lies at y 160. `inner` is 40 away and loses 100 of its 300 health; `outer` is 90 away
// and is only pushed, from y 250 to beyond 265. The queen is 90 away as well, yet she does lose
// 100. A speed of 0 keeps them from walking out of these distances.
TEST_F(BugKinds, BombHurtsWithinFiftyPushesWithinAHundredAndSetsOffOtherBombs) {
    const Record tough{{"health", 300}, {"speed", 0}, {"spawnLimit", -1}};
    const Record gentle{{"explosion", Record{{"force", 10}}}};
    const auto inner = spawn("SmallBug", {100, 120}, tough);
    const auto outer = spawn("SmallBug", {100, 250}, tough);
    const auto queen = spawn("QueenBug", {100, 70}, tough);
    kill(spawn("BombBug", {100, 160}, gentle));
    run(1s);
    EXPECT_EQ(inner->health(), 200);
    EXPECT_EQ(outer->health(), 300);
    EXPECT_GT(outer->position().y, 265);
    EXPECT_EQ(queen->health(), 200);
    clear();

    // Only one of the two bombs, 30 apart, is killed by hand. The sound count of 3 is one for the
    // first scene, two for this pair and none for the electric death.
    spawn("BombBug", {100, 130}, gentle);
    kill(spawn("BombBug", {100, 160}, gentle));
    run(1s);
    kill(spawn("BombBug"), DeathType::electric);
    EXPECT_EQ(backend.audio().playCount("bomb_bug_explosion.wav"), 3);
}

// The first tap only uncovers the ninja: its health is still 100, and a call to `mask` right after
// the tap does not hide it again. The second tap kills. A ninja that starts 95 units from the
// food's centre shows itself without a tap.
TEST_F(BugKinds, NinjaMustBeShownBeforeItCanBeHurt) {
    const auto ninja = spawn("NinjaBug", {20, 160});
    run(1200ms);
    EXPECT_EQ(layers.splash->group().children().size(), 3u) << "footprints";
    ninja->catanaHit();
    ninja->unmask();
    EXPECT_TRUE(ninja->canBeAttackedByFrog());
    ninja->mask();
    EXPECT_FALSE(ninja->isShown());

    tap(ninja->position());
    ninja->mask();
    run(200ms);
    EXPECT_TRUE(ninja->isShown());
    EXPECT_EQ(ninja->health(), 100);
    tap(ninja->position());
    EXPECT_TRUE(ninja->isDying());

    const auto close = spawn("NinjaBug", {145, 160});
    run(100ms);
    EXPECT_TRUE(close->isShown());
}

TEST_F(BugKinds, TheBladeCannotFindANinjaThatFrozeUnseen) {
    const auto ninja = spawn("NinjaBug", {20, 160});
    ninja->freeze();
    // The flag is on only for this stroke. It has to be off again before the tap below, which must
    // count as a plain tap.
    field.bladeInUse = true;
    touch(TouchPhase::began, ninja->position());
    touch(TouchPhase::moved, ninja->position() + Vec2{5, 0});
    touch(TouchPhase::ended, ninja->position() + Vec2{5, 0});
    field.bladeInUse = false;
    step();
    ASSERT_TRUE(ninja) << "the blade has shattered it";
    tap(ninja->position());
    EXPECT_TRUE(ninja->isDying()) << "a tap still shatters the ice";
}

// The tap decides that the passenger comes out; the freeze, the hit, the thaw and the damage that
// follow must neither prevent it nor bring out a second one. The passenger takes over the
// slowdown, hence 0.5, and the mask itself brings no score and no progress.
TEST_F(BugKinds, MaskedBugLetsItsPassengerOutOnceWhateverArrivesMeanwhile) {
    const auto mask = spawn("Incognito");
    mask->slowdown(true);
    tap(mask->position());
    mask->freeze();
    mask->hit({{30, 0}, 100});
    mask->unfreeze();
    mask->onDamage(100);
    run(1s);
    ASSERT_EQ(all("SmallBug").size(), 1u);
    EXPECT_EQ(dynamic_cast<Enemy&>(*all("SmallBug")[0]).speedCoef(), 0.5f);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].score, 0);
    EXPECT_EQ(progress, 0);
}

// For each of these deaths nobody is left alive, the full score of 100 is paid and progress grows
// by one, so it equals the number of entries at the end. The last entry leaves `bladeInUse` set,
// so one added after it would run with the blade on.
TEST_F(BugKinds, MaskedBugDiesForGoodOfAnythingButAPlainKill) {
    const std::function<void(Enemy&)> deaths[] = {
        [](Enemy& bug) { bug.hit({.damage = 100}); },
        [](Enemy& bug) { bug.addDamageSpeed(1000); },
        [](Enemy& bug) { bug.freeze(), bug.hit({}); },
        [](Enemy& bug) { bug.killedByShield = true, bug.onDamage(1000); },
        [](Enemy& bug) { bug.deathType = DeathType::electric, bug.onDamage(1000); },
        [this](Enemy& bug) { field.bladeInUse = true, bug.catanaHit(); },
    };
    for (const auto& death : deaths) {
        death(*spawn("Incognito"));
        run(500ms);
        EXPECT_EQ(field.aliveCounter, 0);
        EXPECT_EQ(kills.back().score, 100);
    }
    EXPECT_EQ(progress, std::ssize(deaths));
}

// Two flyers start the sound once. A fly that thaws while the field is paused must not start it
// again; only `resume` does. With the fly dead the beetle keeps the buzz going, until a tap brings
// the beetle down.
TEST_F(BugKinds, FliesShareOneBuzzThatRestsWithThemAndEndsWithTheLastInTheAir) {
    HeadlessAudio& audio = backend.audio();
    const auto fly = spawn("BigFly");
    const auto beetle = spawn("FlyingBug", {400, 160});
    const Channel buzz = field.buzzChannel;
    EXPECT_EQ(audio.playCount("fly1.wav"), 1);

    fly->freeze();
    field.pause();
    EXPECT_TRUE(audio.isPaused(buzz));
    fly->unfreeze();
    EXPECT_TRUE(audio.isPaused(buzz));
    field.resume();
    EXPECT_FALSE(audio.isPaused(buzz));

    kill(fly);
    EXPECT_EQ(audio.playing(buzz), "fly1.wav");
    tap(beetle->position());
    EXPECT_NE(audio.playing(buzz), "fly1.wav");
}

// The spiral starts 200 from the food and after 9.9 s is down to 82% of that, 164. The second
// `slowdown(true)` must not slow the fly twice. Its velocity reads zero as long as it circles, so
// the first other value marks the end of the spiral, at most 18.1 s after the start.
TEST_F(BugKinds, BigFlySpiralShrinksAndLastsTwiceAsLongWhenSlowed) {
    const auto fly = spawn("BigFly", {40, 160});
    fly->slowdown(true);
    fly->slowdown(true);
    run(9900ms);
    EXPECT_NEAR(distance(fly->position(), food().position()), 200 * 0.82, 2);
    EXPECT_EQ(fly->velocity(), Vec2{});
    EXPECT_TRUE(runUntil([&] { return fly->velocity() != Vec2{}; }, 8.2s));
}

// At 200 ms after the tap the bug still skids at its `speed` of 100; at 400 ms it walks at its
// `walkSpeed` of 20. From then on a tap kills it.
TEST_F(BugKinds, FlyingBugSkidsWhenTappedAndThenWalks) {
    const auto bug = spawn("FlyingBug", {100, 160}, {{"speed", 100}, {"walkSpeed", 20}});
    step();
    tap(bug->position());
    run(200ms);
    EXPECT_NEAR(bug->velocity().length(), 100, 0.1);
    run(200ms);
    EXPECT_NEAR(bug->velocity().length(), 20, 0.1);
    EXPECT_EQ(bug->sequence(), "walk");
    tap(bug->position());
    EXPECT_TRUE(bug->isDying());
}

// Each hover lasts 1 s. The 0.7 s before the freeze and the 0.3 s after it add up, while the 3 s
// in the ice do not count, so the second dart is heard only within the next 200 ms. The final dash
// to the food adds no dart sound.
TEST_F(BugKinds, SmallFlyKeepsItsHoverOverAFreezeAndDashesAfterItsTurns) {
    const auto fly = spawn("SmallFly", {20, 160},
                           {{"minTurns", 3}, {"maxTurns", 3}, {"minTurnTime", 1}, {"maxTurnTime", 1}});
    const auto darts = [&] { return backend.audio().playCount("fly3.wav"); };
    run(700ms);
    fly->freeze();
    run(3s);
    fly->unfreeze();
    run(300ms);
    EXPECT_EQ(darts(), 1);
    run(200ms);
    EXPECT_EQ(darts(), 2);
    EXPECT_TRUE(runUntilEmpty(3s));
    EXPECT_EQ(darts(), 2);
    EXPECT_TRUE(all("Trail").empty());
}

// The tap leaves the bug alive and moving towards the food. The flick carries it 40 units up in 6
// frames and lets go, and leaving the field is recorded as its one kill.
TEST_F(BugKinds, StinkyBugSurvivesATapButNotAFlick) {
    const auto bug = spawn("StinkyBug", {120, 160});
    tap(bug->position());
    run(200ms);
    EXPECT_GT(bug->velocity().x, 10);

    const Vec2 from = bug->position();
    touch(TouchPhase::began, from);
    touch(TouchPhase::began, from, 2);
    touch(TouchPhase::ended, from, 2);
    EXPECT_TRUE(bug->isHeld()) << "a second finger changes nothing";
    drag(from, from + Vec2{0, -40}, 6);
    touch(TouchPhase::ended, from + Vec2{0, -40});
    EXPECT_TRUE(runUntilEmpty(1s));
    EXPECT_EQ(kills.size(), 1u);
}

// The ends of what the pawn table takes for a bug that is picked up and thrown: at each, a flick still throws
// a StinkyBug off the field. The lightest and the heaviest body, the softest and the stiffest spring, no
// damping and the most, each with the least grip that the table takes for the bug's weight.
TEST_F(BugKinds, AFlickThrowsAStinkyBugAtEachEndOfItsGrip) {
    const auto rule = [](const char* path) { return *ruleFor(pawnKeyRules(), "StinkyBug", path); };
    const Rule density = rule("physicBody.density");
    const Rule frequency = rule("properties.frequency");
    const Rule damping = rule("properties.dampingRatio");
    const Record stinky = pawns.record("StinkyBug");
    struct Grip {
        const char* what;
        double density;
        // Left empty, the spring keeps the value that the pawn table has for this kind.
        std::optional<double> frequency;
        std::optional<double> damping;
    };
    const Grip grips[] = {
        {"the lightest body", density.least, {}, {}},   {"the heaviest body", density.most, {}, {}},
        {"the softest spring", 1, frequency.least, {}}, {"the stiffest spring", 1, frequency.most, {}},
        {"no damping", 1, {}, damping.least},           {"the most damping", 1, {}, damping.most},
    };
    for (const Grip& grip : grips) {
        SCOPED_TRACE(grip.what);
        const double radius = Enemy::standardRadius;
        // Mass is density times the circle's area, with the radius turned from stage units into
        // metres: a circle one metre in radius with density 1 weighs about 3.14 kg.
        const double kilograms = grip.density * std::numbers::pi * radius * radius /
                                 (Physics::unitsPerMetre * Physics::unitsPerMetre);
        Record properties{{"maxForce", leastGripPerKilogram * kilograms}};
        if (grip.frequency) properties.set("frequency", *grip.frequency);
        if (grip.damping) properties.set("dampingRatio", *grip.damping);
        const Record body{{"radius", radius},
                          {"density", grip.density},
                          {"isSensor", true},
                          {"isBullet", true},
                          {"filter", Record{{"categoryBits", 2}, {"maskBits", 73}}}};
        // Each round builds on `stinky`, read before the loop, so a frequency or damping set in
        // one round is gone in the next.
        pawns.set("StinkyBug", stinky.with({{"physicBody", body}, {"properties", properties}}));

        // A firm flick: 80 units in a tenth of a second.
        const auto bug = spawn("StinkyBug", {120, 160});
        const std::size_t killed = kills.size();
        const Vec2 from = bug->position();
        touch(TouchPhase::began, from);
        ASSERT_TRUE(bug->isHeld());
        drag(from, from + Vec2{0, -80}, 6);
        touch(TouchPhase::ended, from + Vec2{0, -80});
        EXPECT_TRUE(runUntilEmpty(2s)) << "the bug was not thrown off";
        EXPECT_EQ(kills.size(), killed + 1);
        // A bug that was not thrown off must not stay for the next round, where `runUntilEmpty`
        // would wait for it too.
        clear();
    }
}

// The least stun that the pawn table takes still lets the second tap land, in the next frame.
TEST_F(BugKinds, ASlugStunnedForTheLeastThatTheTableTakesDiesOfATapInTheNextFrame) {
    const double least = ruleFor(pawnKeyRules(), "SlugBug", "properties.stunDuration")->least;
    const auto slug = spawn("SlugBug", {60, 160}, {{"stunDuration", least}});
    tap({60, 170});
    step();
    tap(slug->position());
    EXPECT_TRUE(slug->isDying());
}

// The finger goes on 100 units upwards after each cause, so a bug still in its grip would leave
// (60, 160). The handle may be empty by then, as burning can remove the bug. The pause comes last
// because nothing here resumes the field.
TEST_F(BugKinds, AHeldBugSlipsFromTheFingerWhenItFreezesPausesOrDies) {
    const std::function<void(Enemy&)> causes[] = {
        [](Enemy& bug) { bug.freeze(); },
        [](Enemy& bug) { bug.burn(); },
        [this](Enemy&) { field.pause(); },
    };
    for (const auto& cause : causes) {
        const auto bug = spawn("ColoradoBug");
        touch(TouchPhase::began, bug->position());
        ASSERT_TRUE(bug->isHeld());
        cause(*bug);
        drag({60, 160}, {60, 60}, 10);
        touch(TouchPhase::ended, {60, 60});
        EXPECT_TRUE(!bug || (!bug->isHeld() && bug->position() == Vec2{60, 160}));
        clear();
    }
}

// Shown again one step after `hide`, the bucket must stay visible and not vanish when the earlier
// retreat would have ended.
TEST_F(BugKinds, ColoradoBugDiesOnlyWhenCarriedIntoTheShownBucket) {
    Bucket& bucket = addBucket();
    bucket.show();
    run(400ms);
    bucket.hide();
    step();
    bucket.show();
    run(400ms);
    EXPECT_TRUE(bucket.displayObject.isVisible) << "called back on its way home";

    // Walking over the bucket's place does not kill the bug, but a tap there does, which is the
    // first of the two kills. The second bug is carried in by the finger and dies an electric
    // death.
    const auto crossing = spawn("ColoradoBug", {460, 300});
    run(100ms);
    ASSERT_TRUE(kills.empty());
    tap(crossing->position());

    spawn("ColoradoBug", {400, 100});
    touch(TouchPhase::began, {400, 100});
    drag({400, 100}, bucket.position(), 30);
    run(200ms);
    ASSERT_EQ(kills.size(), 2u);
    EXPECT_EQ(kills[1].deathType, DeathType::electric);
    EXPECT_EQ(field.aliveColoradosCounter, 0);
}

// The wall covers y from -25 to 0, and the bug starts inside it at -20, so it has to walk through
// to reach 40. The throw then goes 150 up, 37.5 a frame, and half a second later the bug must
// still be below the wall.
TEST_F(BugKinds, WallsKeepAThrownColoradoBugInButLetAWalkingOneThrough) {
    field.CreateObject({{"y", -25}})
        .displayObject.addBody(
            {.type = BodyType::fixed,
             .fixtures = {{.polygon = {{0, 0}, {480, 0}, {480, 25}, {0, 25}}, .category = category::wall}}});
    const auto bug = spawn("ColoradoBug", {100, -20});
    ASSERT_TRUE(runUntil([&] { return bug->position().y > 40; }));
    const Vec2 from = bug->position();
    touch(TouchPhase::began, from);
    drag(from, from + Vec2{0, -150}, 4);
    touch(TouchPhase::ended, from + Vec2{0, -150});
    run(500ms);
    EXPECT_GT(bug->position().y, 15);
}

// The cracks are the last two children of the bug's group. Damage of 0 shows neither, the first
// tap shows one, the second swaps it for the other, and the third kills.
TEST_F(BugKinds, ArmouredBugShowsOneCrackAfterAnother) {
    const auto bug = spawn("ArmoredBug");
    const auto parts = dynamic_cast<Group&>(bug->displayObject).children().last(2);
    const auto cracks = [&] { return std::pair(parts[0]->isVisible, parts[1]->isVisible); };
    bug->onDamage(0);
    EXPECT_EQ(cracks(), std::pair(false, false));
    tap(bug->position());
    EXPECT_EQ(cracks(), std::pair(true, false));
    tap(bug->position());
    EXPECT_EQ(cracks(), std::pair(false, true));
    tap(bug->position());
    EXPECT_TRUE(bug->isDying());
}

// Everything done to the digger below ground is lost, even damage of 5555. Spray is remembered per
// cloud instead and takes effect when the digger surfaces. Of the three clouds one is withdrawn
// with `nullopt` and one leaves the stage, so the result is 20 and not 60.
TEST_F(BugKinds, DiggerIsOutOfReachBelowGroundButSprayWaitsForIt) {
    const auto digger = spawn("DiggerBug", {10, 10}, {{"health", 1000}});
    ASSERT_TRUE(runUntil([&] { return digger->sequence() == "walk_underground"; }));
    EXPECT_EQ(digger->layer(), layers.underground_bugs);
    tap(digger->position());
    digger->hit({.damage = 5555, .fromPowerHit = true});
    digger->freeze();
    digger->burn();
    digger->addDamageSpeed(1);

    Group &staying = engine.stage.add<Group>(), &passing = engine.stage.add<Group>(),
          &fading = engine.stage.add<Group>();
    for (Group* cloud : {&staying, &passing, &fading}) digger->affectBySpray(*cloud, 20);
    digger->affectBySpray(passing, std::nullopt);
    fading.removeSelf();
    ASSERT_TRUE(runUntil([&] { return digger->layer() == layers.bugs; }));
    EXPECT_NEAR(digger->health(), 1000, 1);
    EXPECT_EQ(digger->damageSpeed(), 20);
}

// The digger is frozen long enough for its next turn to fall due in the ice. That turn must not be
// lost: within 1.6 s of the thaw the digger goes down.
TEST_F(BugKinds, DiggerWhoseTurnFellDueInTheIceDigsAgain) {
    const auto digger = spawn("DiggerBug", {10, 10});
    digger->freeze();
    run(1600ms);
    digger->unfreeze();
    EXPECT_TRUE(runUntil([&] { return digger->sequence() == "dig_in"; }, 1.6s));
}

TEST_F(BugKinds, QueenPassesBothWaypointsFromEveryEdgeAndLeavesTheFoodAlone) {
    for (int i = 0; i < 80; ++i) {
        // The 80 runs cover 20 starting points on each edge; sectors 1 to 4 are top, right, bottom
        // and left. `i / 4` is a whole-number division, so `along` goes from 0 to 1 in steps of
        // 1/19. For i = 41 the sector is 2, `along` is 10/19 and the start is about (500, 169.5).
        const int sector = i % 4 + 1;
        const float along = i / 4 / 19.0f;
        const Vec2 start = sector % 2 ? Vec2{-20 + 520 * along, sector == 1 ? -20.0f : 340.0f}
                                      : Vec2{sector == 2 ? 500.0f : -20.0f, -20 + 360 * along};
        const auto bug = spawn("QueenBug", start, {{"sector", sector}, {"spawnLimit", -1}});
        const auto& queen = dynamic_cast<QueenBug&>(*bug);
        // `!bug` is tested first, as `queen` refers to an object that is gone once the handle is
        // empty. The final `&& bug` fails the run if she left before her waypoint became 0.
        ASSERT_TRUE(runUntil([&] { return !bug || queen.cWaypoint() == 0; }, 60s, 50ms) && bug) << i;
        // Made to steer again past her exit, she must not turn back.
        ASSERT_TRUE(
            runUntil([&] { return !bug || !contentArea.grown(60).contains(bug->position()); }, 60s, 50ms));
        if (bug) bug->slowdown(false);
        ASSERT_TRUE(runUntilEmpty(15s, 50ms)) << i;
    }
    EXPECT_EQ(food().health(), 1500);
    EXPECT_TRUE(kills.empty());
}

// A queen holds 10 eggs and spills at most 5 of those not yet laid. Killed after 7 she spills the
// remaining 3, which makes 10. One killed at once spills 5 of her 10, which makes 15, and the
// electric death adds none. Lasting damage is limited too: asked for 5, she takes 1.
TEST_F(BugKinds, QueenIsOnlyStunnedByTapsAndSpillsHerUnlaidEggs) {
    const Record laying{{"spawnLimit", 10}, {"spawnDelay", 0.5}, {"dieSpawnLimit", 5}};
    const auto queen = spawn("QueenBug", {20, 100}, laying);
    const float health = queen->health();
    tap(queen->position());
    run(900ms);
    EXPECT_EQ(queen->position(), (Vec2{20, 100}));
    EXPECT_EQ(queen->health(), health);
    queen->addDamageSpeed(5);
    EXPECT_FLOAT_EQ(queen->damageSpeed(), 1);

    ASSERT_TRUE(runUntil([&] { return all("Egg").size() == 7; }, 4s));
    kill(queen);
    EXPECT_EQ(all("Egg").size(), 10u);
    kill(spawn("QueenBug", {20, 100}, laying));
    kill(spawn("QueenBug", {20, 100}, laying), DeathType::electric);
    EXPECT_EQ(all("Egg").size(), 15u);
}

// The birth is set to 2 s, and the 5 s in the ice do not count. At 1 + 0.9 = 1.9 s the egg is
// still waiting; 0.3 s later it is hatching. The slowdown was lifted before that, so the larva
// moves at full speed. A push does not stop the birth, and hatching is no kill.
TEST_F(BugKinds, EggHatchesOneLarvaAtThePaceOfTheMoment) {
    const auto egg = spawn("Egg", {60, 60}, {{"bornTimeMin", 2}, {"bornTimeMax", 2}});
    egg->slowdown(true);
    run(1s);
    egg->freeze();
    run(5s);
    egg->unfreeze();
    egg->slowdown(false);
    run(900ms);
    EXPECT_EQ(egg->sequence(), "walk");
    run(300ms);
    EXPECT_EQ(egg->sequence(), "born");

    egg->hit({{0, 10}});
    ASSERT_TRUE(runUntil([&] { return !egg; }, 4s));
    ASSERT_EQ(all("PinkLarva").size(), 1u);
    EXPECT_EQ(dynamic_cast<Enemy&>(*all("PinkLarva")[0]).speedCoef(), 1);
    EXPECT_TRUE(kills.empty());
}

TEST_F(BugKinds, JumperIsSafeInTheAirAndLandsOnTheFoodWithItsLastLeap) {
    const auto jumper = spawn("Jumper", {-20, 160}, {{"minJumps", 4}, {"maxJumps", 4}});
    ASSERT_TRUE(runUntil([&] { return jumper->sequence() == "jump"; }));
    // `remainder` folds the difference into -180 to 180, so headings of 359.95 and 0 degrees count
    // as 0.05 apart.
    EXPECT_NEAR(
        std::remainder(jumper->rotation() - utils::vec2deg(jumper->target() - jumper->position()), 360), 0,
        0.1);
    tap(jumper->position());
    EXPECT_TRUE(runUntilEmpty());
    // Four jumps and the final leap onto the food make five sounds. The tap in mid-air has changed
    // nothing.
    EXPECT_EQ(backend.audio().playCount("jump.wav"), 5);
    EXPECT_EQ(foodHits, 1);
}

// The first target is almost straight ahead, the second is far to the side. The turn to the second
// must take the full 0.5 s, not a time left over from the tiny first turn: it is still going on at
// 450 ms and over at 550 ms.
TEST_F(BugKinds, JumperTurnsToANewTargetInItsUsualTime) {
    const auto jumper = spawn("Jumper", {60, 160}, {{"rotationDuration", 0.5}});
    jumper->setTarget({240, 160.5f});
    jumper->setTarget({60, 20});
    run(450ms);
    EXPECT_EQ(jumper->sequence(), "rotate");
    run(100ms);
    EXPECT_EQ(jumper->sequence(), "jump");
}

// Seven larvae come out of a normal death, unless a power hit is active, and out of a death by
// frog even during one. Each mama adds one to progress, five in all. One that reaches the food
// also spills seven, all at least 50 units short of its centre.
TEST_F(BugKinds, MamaSpillsHerBroodOnlyInPlainDeathsAndAtTheFood) {
    const struct {
        DeathType death;
        bool powerHit;
        int larvae;
    } cases[] = {{DeathType::normal, false, 7},
                 {DeathType::normal, true, 0},
                 {DeathType::frog, true, 7},
                 {DeathType::frozen, false, 0},
                 {DeathType::burned, false, 0}};
    for (const auto& each : cases) {
        field.powerhitActive = each.powerHit;
        kill(spawn("PinkMamaBug"), each.death);
        EXPECT_EQ(field.aliveCounter, each.larvae);
        clear();
    }
    EXPECT_EQ(progress, std::ssize(cases));

    const auto mama = spawn("PinkMamaBug");
    ASSERT_TRUE(runUntil([&] { return !mama; }));
    EXPECT_EQ(field.aliveCounter, 7);
    for (const DefaultObject* larva : all("PinkLarva")) EXPECT_LT(larva->position().x, 190);
}

// The splitter faces right along the x axis, and y grows downwards, so its right is y 160 + 65 =
// 225 and its left is y 95. One dead half leaves one larva, and the two kills together add only 1
// to progress.
TEST_F(BugKinds, SplitterFallsApartToItsRightAndLeft) {
    kill(spawn("SplitterBug", {60, 160}, {{"spawnRadius", 65}}));
    const auto halves = all("SmallSplitterBug");
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_LT(distance(halves[0]->position(), {60, 225}), 0.1);
    EXPECT_LT(distance(halves[1]->position(), {60, 95}), 0.1);
    kill(dynamic_cast<Enemy&>(*halves[0]));
    EXPECT_EQ(all("SplitterLarva").size(), 1u);
    EXPECT_EQ(progress, 1);
}

}  // namespace
}  // namespace vex
