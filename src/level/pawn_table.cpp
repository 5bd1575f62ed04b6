/*
 * Builds the table of pawns, the records that describe each kind of bug, and checks it. PawnWriter
 * writes the built-in records and loads their sounds and pictures; the items of the configuration
 * file are laid over them, and withCarriedPawns then puts a copy of each carried pawn into its
 * carrier. PawnCheck goes through the finished records of the built-in kinds, carried pawns
 * included, and refuses a bad value with the place it came from. The order matters throughout:
 * `links` lists inner carriers before outer ones, and the file is merged before pawns are copied.
 * Records also hold the loaded textures, which keeps the pictures in memory.
 */
#include "level/pawn_table.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>
#include <vector>

#include "actors/bugs/enemy.h"
#include "actors/bugs/explosion.h"
#include "actors/food.h"
#include "core/config_loader.h"
#include "core/game.h"
#include "engine/base/log.h"
#include "level/layers.h"

namespace vex {
namespace {

// One row of the table. `key` names the record and its entry in the sprite catalogue, while
// `script` is the class that runs it, so SmallBug2 and SmallBug3 share the class SmallBug with art
// of their own. The strings are not owned and must outlive the row. A null `squashSound` leaves
// the pawn without that sound and without the green splashes.
struct Kind {
    const char* key;
    const char* script;
    int speed;
    int rotationSpeed;
    int health;
    const char* imageStem;
    const char* squashSound;
};

// The numbers are speed, rotation speed and health. A new row also needs its splash pictures under
// the image stem, a catalogue entry under its key, and a line in specialProperties if its class
// needs more than the common properties. A kind that carries another one needs a line in `links`
// too.
constexpr Kind kinds[] = {
    {"SmallBug", "SmallBug", 50, 30, 100, "small_bug", "squash1"},
    {"SmallBug2", "SmallBug", 50, 30, 100, "small_bug", "squash1"},
    {"SmallBug3", "SmallBug", 50, 30, 100, "small_bug", "squash1"},
    {"StrongBug", "StrongBug", 50, 30, 200, "strong_bug", "squash1"},
    {"ArmoredBug", "ArmoredBug", 50, 30, 300, "armored_bug", "squash3"},
    {"BombBug", "BombBug", 40, 30, 100, "bomb_bug", nullptr},
    {"StinkyBug", "StinkyBug", 40, 30, 100, "stinky_bug", "squash3"},
    {"Cockroach", "Cockroach", 250, 150, 100, "cockroach", "squash3"},
    {"ColoradoBug", "ColoradoBug", 40, 120, 100, "colorado_bug", "squash1"},
    {"PinkLarva", "PinkLarva", 80, 120, 100, "larva", "squash1"},
    {"PinkLarva2", "PinkLarva", 80, 120, 100, "larva", "squash1"},
    {"PinkMamaBug", "PinkMamaBug", 30, 10, 100, "mama_bug", "squash3"},
    {"PinkMamaBug2", "PinkMamaBug", 30, 10, 100, "mama_bug", "squash3"},
    {"BigFly", "BigFly", 500, 180, 100, "big_fly", "squash2"},
    {"SmallFly", "SmallFly", 1000, 180, 100, "small_fly", "squash2"},
    {"SlugBug", "SlugBug", 50, 30, 100, "slug_bug", "squash1"},
    {"SplitterLarva", "SplitterLarva", 80, 120, 100, "splitter_larva", "squash1"},
    {"SmallSplitterBug", "SmallSplitterBug", 30, 10, 100, "small_splitter_bug", "squash3"},
    {"SplitterBug", "SplitterBug", 30, 10, 100, "splitter_bug", "squash3"},
    {"NinjaBug", "NinjaBug", 50, 30, 100, "ninja_bug", "squash1"},
    {"FlyingBug", "FlyingBug", 500, 180, 100, "flying_bug", "squash2"},
    {"Egg", "Egg", 30, 10, 100, "egg", "squash3"},
    {"QueenBug", "QueenBug", 50, 30, 100, "queen_bug", "squash1"},
    {"DiggerBug", "DiggerBug", 250, 150, 100, "digger_bug", "squash3"},
    {"Termite", "Termite", 50, 30, 100, "termite", "squash1"},
    {"Jumper", "Jumper", 50, 30, 100, "jumper", "squash1"},
    {"Incognito", "Incognito", 50, 30, 100, "incognito", "squash1"},
};

// The physics' own limits, and what keeps a bug on the field and within sight.
constexpr Rule bodyRadius = number(bodyLimits::smallestRadius, bodyLimits::largestExtent);
constexpr double oneFrame = 0.017;  // seconds: a second tap can come in the next frame
constexpr double longestWait = 10;  // seconds: a stun

/// A whole number of at most `most`.
constexpr Rule wholeAtMost(double most) {
    // Sets no lower bound of its own: a count at or below 0 is allowed, and means none.
    return {.kind = Rule::Kind::whole, .most = most};
}

// The reasons that several keys share.
constexpr std::string_view countWhy = "drawn between the two: at or below 0, none";
constexpr std::string_view angleWhy = "degrees, drawn between the two";
constexpr std::string_view slideWhy = "units, drawn between the two: below 0, toward the finger";
constexpr std::string_view waitWhy = "seconds, drawn between the two: at or below 0, at the next frame";
constexpr std::string_view countdownWhy = "a countdown: at or below 0, over at the next frame";
constexpr std::string_view screenWhy = "seen, and no larger than the screen";
constexpr std::string_view offsetWhy = "units; a bug put beyond the screen walks in from there";
constexpr std::string_view effectWhy = "the size of a passing effect";
constexpr std::string_view radiusWhy = "the physics' own limits: beyond, the physics refuses the body";
constexpr std::string_view bitsWhy = "the physics' 16 bits: beyond, the bits given are lost";
constexpr std::string_view broodWhy = "the brood that the field holds: at or below 0, none";
constexpr std::string_view speedWhy = "at 0, a bug from beyond the edge never comes into sight";
constexpr std::string_view turnWhy = "at 0, a bug that faces away never turns into sight";
constexpr std::string_view walkWhy = "below 0, a bug walks away from the food out of sight";
constexpr std::string_view spawnerWritesWhy = "the spawner writes it";
/// A bug that passes its target walks on until it leaves its roaming area, and turns back: beyond that area,
/// it is still outside when it has passed the target, turns back at once, and stays by it out of sight.
constexpr std::string_view targetWhy =
    "within the bugs' roaming area; beyond, a bug stays by it out of sight";
/// The player's juice, which the player's file holds from 0 up: below 0, a kill could take it below what the
/// file keeps.
constexpr std::string_view juiceWhy = "drops; below 0, a kill takes the player's where their file loses it";

/// What each key of a pawn's record may hold, relative to the record. The item's own line stands beside the
/// line for every item that it replaces.
constexpr KeyRule keyRules[] = {
    // What the bug is, and how it meets a finger and the other bodies.
    {"", "script", words()},
    // The pairs are read only when both are given, and the rectangle's look only with the rectangle.
    {"", "spriteScaleX", number(0.1, 10), screenWhy},
    {"", "spriteScaleY", number(0.1, 10), screenWhy},
    {"", "touchWidth", number(10, contentSize.x), "a fingertip to the screen's width"},
    {"", "touchHeight", number(10, contentSize.y), "a fingertip to the screen's height"},
    {"", "touchVisible", truth()},
    {"", "physicBody.enabled", truth()},
    {"", "physicBody.bodyType", words()},
    {"", "physicBody.radius", bodyRadius, radiusWhy},
    {"", "physicBody.density", number(bodyLimits::smallestDensity, 1000), "a touch can take hold of it"},
    {"", "physicBody.friction", atLeast(0), "below 0, a bug that rubs a body leaves the field"},
    {"", "physicBody.bounce", anyNumber(), "the share of its speed that a bug keeps from a knock"},
    {"", "physicBody.isSensor", truth()},
    {"", "physicBody.isBullet", truth()},
    {"", "physicBody.filter.categoryBits", whole(0, 0xffff), bitsWhy},
    {"", "physicBody.filter.maskBits", whole(0, 0xffff), bitsWhy},

    // What every object reads: a bug must be seen, and be large enough for a finger.
    {"", "xScale", number(0.5, 10), "seen, and large enough for a finger"},
    {"", "yScale", number(0.5, 10), "seen, and large enough for a finger"},
    {"", "alpha", number(0.1, 1), "seen"},
    {"", "isVisible", onlyTrue(), "seen"},

    // Where a spawner puts it: the spawner writes these over anything given.
    {"", "x", anything(), spawnerWritesWhy},
    {"", "y", anything(), spawnerWritesWhy},
    {"", "rotation", anything(), spawnerWritesWhy},
    {"", "_speedCoef", anything(), spawnerWritesWhy},
    {"", "_angle", anything(), spawnerWritesWhy},
    {"", "_w", anything(), spawnerWritesWhy},
    {"", "_h", anything(), spawnerWritesWhy},
    {"", "properties.sector", anything(), spawnerWritesWhy},

    // Every bug: its pace, toughness, bite and worth.
    {"", "properties.speed", above(0), speedWhy},
    {"Egg", "properties.speed", anything(), "it lies where it was laid"},
    {"Jumper", "properties.speed", anything(), "it never walks"},
    {"", "properties.rotationSpeed", above(0), turnWhy},
    {"Egg", "properties.rotationSpeed", anything(), "it lies where it was laid"},
    {"Jumper", "properties.rotationSpeed", anything(), "set anew at every turn"},
    {"", "properties.health", anyNumber(), "at or below 0, the first hurt kills it"},
    {"", "properties.damage", anyNumber(), "taken from the food's health at a bite"},
    {"", "properties.score", anyWhole(), "whole points; a result below 0 is never the best"},
    {"", "properties.juice", wholeAtLeast(0), juiceWhy},
    {"", "properties.targetX", number(Enemy::roamingArea.left, Enemy::roamingArea.right), targetWhy},
    {"", "properties.targetY", number(Enemy::roamingArea.top, Enemy::roamingArea.bottom), targetWhy},
    {"", "properties.iceExplosion.scale", anyNumber(), effectWhy},
    {"", "properties.iceExplosion.script", words()},
    {"", "properties.electricHit.scale", anyNumber(), effectWhy},
    {"", "properties.electricHit.script", words()},
    {"", "properties.fireHit.scale", anyNumber(), effectWhy},
    {"", "properties.fireHit.script", words()},

    // What makes each kind the bug it is.
    {"", "properties.explosion.radius", bodyRadius, radiusWhy},
    {"", "properties.explosion.damageRadius", bodyRadius, radiusWhy},
    {"", "properties.explosion.damage", anyNumber(), "taken from each bug and the food that it reaches"},
    {"", "properties.explosion.force", anyNumber(),
     "the knock to each bug that it reaches: below 0, toward it"},
    {"", "properties.explosion.scale", anyNumber(), effectWhy},
    {"", "properties.explosion.script", words()},
    {"", "properties.stunDuration", number(oneFrame, longestWait), "a second tap can land within it"},
    {"", "properties.slideLenMin", anyWhole(), slideWhy},
    {"", "properties.slideLenMax", anyWhole(), slideWhy},
    {"", "properties.center", truth()},
    {"", "properties.maxForce", number(1, 1'000'000), "newtons; a flick throws the bug (see the grip)"},
    {"", "properties.frequency", number(3, 25), "a flick throws the bug"},
    {"", "properties.dampingRatio", number(0, 5), "a flick throws the bug"},
    {"", "properties.spawnOffset", anyNumber(), offsetWhy},
    // Countdowns that fall by the frame's time.
    {"", "properties.trackDelay", anyNumber(), countdownWhy},
    {"", "properties.trackOffset", anyNumber(), "units between the footprints"},
    {"", "properties.trackDispersion", anyWhole(), "units to either side"},
    {"", "properties.developDistance", anyNumber(),
     "units from the food; nearer, a tap or a radar still shows a ninja"},
    {"", "properties.minTurns", anyWhole(), countWhy},
    {"", "properties.maxTurns", anyWhole(), countWhy},
    {"", "properties.minTurnDuration", anyNumber(), waitWhy},
    {"", "properties.maxTurnDuration", anyNumber(), waitWhy},
    {"", "properties.minUndergroundTurnDuration", anyNumber(), waitWhy},
    {"", "properties.maxUndergroundTurnDuration", anyNumber(), waitWhy},
    {"", "properties.digOutOffset", anyNumber(), offsetWhy},
    {"", "properties.spawnRadius", anyNumber(), offsetWhy},
    {"", "properties.larvaCount", wholeAtMost(Enemy::largestBrood), broodWhy},
    {"", "properties.bornTimeMin", anyWhole(),
     "whole seconds, drawn between the two: at or below 0, at once"},
    {"", "properties.bornTimeMax", anyWhole(),
     "whole seconds, drawn between the two: at or below 0, at once"},
    {"", "properties.spawnLimit", anyWhole(), "eggs: 0 for no end, below 0 none"},
    {"", "properties.spawnDelay", anyNumber(), "seconds between eggs: at or below 0, one at every frame"},
    {"", "properties.dieSpawnLimit", wholeAtMost(Enemy::largestBrood), broodWhy},
    {"", "properties.dieSpawnRadius", anyNumber(), offsetWhy},
    {"", "properties.poisonAssimilation", anyNumber(), "the share of a poison that she takes"},
    {"", "properties.eggBornOffset", anyNumber(), offsetWhy},
    {"", "properties.tapHitDuration", anyNumber(), countdownWhy},
    {"", "properties.circularSpeed", anyNumber(), "radians a second: below 0, the other way"},
    {"", "properties.walkSpeed", atLeast(0), walkWhy},
    {"", "properties.walkRotationSpeed", above(0), turnWhy},
    {"", "properties.crashDuration", anyNumber(), countdownWhy},
    {"", "properties.minTurnTime", anyNumber(), waitWhy},
    {"", "properties.maxTurnTime", anyNumber(), waitWhy},
    {"", "properties.minAngle", anyWhole(), angleWhy},
    {"", "properties.maxAngle", anyWhole(), angleWhy},
    {"", "properties.minJumps", anyWhole(), countWhy},
    {"", "properties.maxJumps", anyWhole(), countWhy},
    {"", "properties.rotationDuration", anyNumber(), "seconds of a turn: at or below 0, at once"},
};

// A pawn is complete before another one takes it in.
constexpr CarriedPawn links[] = {
    {"PinkMamaBug", "larva", "PinkLarva"},
    {"PinkMamaBug2", "larva", "PinkLarva2"},
    {"SmallSplitterBug", "larva", "SplitterLarva"},
    {"SplitterBug", "larva", "SmallSplitterBug"},
    {"Egg", "larva", "PinkLarva"},
    {"QueenBug", "egg", "Egg"},
    {"Incognito", "pawn", "SmallBug"},
};

/// Writes the built-in records, loading what they name as it goes.
class PawnWriter {
public:
    // The food's place is read once, here, and becomes the target of every built-in pawn; without
    // food, bugs head for the middle of the screen. `layers` is kept by reference and must outlive
    // the writer.
    PawnWriter(Battlefield& field, const Layers& layers)
        : game(field.game), layers(layers), food(field.food ? field.food->position() : contentCenter) {}

    /// With a pawn for each kind of `bugKinds` that brings its own.
    Record writeTable(const std::vector<BugKind>& bugKinds);

private:
    Record commonProperties();
    Record specialProperties();
    Record effect(const char* script, const char* spriteKey, Layer* layer, float scale);

    // Takes the bare name: "bite" loads "sound/bite.wav".
    SoundRef sound(std::string_view name) { return game.engine.loadSound(fmt::format("sound/{}.wav", name)); }

    // Returns the file's name for the record, but also loads the texture and keeps it in
    // `textures`. "effects/splash_green1" becomes "images_iphone/effects/splash_green1.png".
    std::string picture(std::string_view name) {
        std::string file = fmt::format("images_iphone/{}.png", name);
        preload(file);
        return file;
    }

    void preload(std::string_view file) {
        textures.emplace_back(game.engine.textures.loadBest(file).texture);
    }

    Game& game;
    const Layers& layers;
    const Vec2 food;
    // Gathers every texture loaded while the table is written. writeTable moves the list out at
    // its end, so a writer is good for one table.
    Value::List textures;
};

// Each pawn's properties are built in layers, later ones winning: the common ones, then the row's
// numbers and pictures, then what is special to the kind. An Egg thus starts with the common
// damage of 100 and ends with its own 0.
Record PawnWriter::writeTable(const std::vector<BugKind>& bugKinds) {
    // Both are made once, before the loop, so their sounds and pictures are loaded once and shared
    // by the kinds.
    const Record common = commonProperties();
    const Record special = specialProperties();
    // No record written here names this picture; it is loaded only to be held with the others.
    preload(craterImage);

    std::vector<Kind> all(std::begin(kinds), std::end(kinds));
    for (const BugKind& bug : bugKinds) {
        // A kind of bug that brings no pawn gets no record here. For the others the row points
        // into the strings of `bugKinds`, which therefore must not change while the table is
        // written.
        if (bug.pawn)
            all.push_back({bug.name.c_str(), bug.name.c_str(), bug.pawn->speed, bug.pawn->rotationSpeed,
                           bug.pawn->health, bug.pawn->imageStem.c_str(),
                           bug.pawn->squashSound.empty() ? nullptr : bug.pawn->squashSound.c_str()});
    }

    Record table;
    for (const Kind& kind : all) {
        // As a view, the key is compared by its text below; comparing the bare `const char*` with
        // "Egg" would compare addresses.
        const std::string_view key = kind.key;
        // The state gives both the folder and the ending: "frozen" with the stem "larva" is
        // "bugs/frozen/larva_frozen".
        const auto look = [&](const char* state) {
            return picture(fmt::format("bugs/{0}/{1}_{0}", state, kind.imageStem));
        };
        Record properties = common.with({{"speed", kind.speed},
                                         {"rotationSpeed", kind.rotationSpeed},
                                         {"health", kind.health},
                                         {"imgFrozen", look("frozen")},
                                         {"burnedSplash", look("burned")}});
        // An Egg gets neither of these, so no poisoned picture is loaded for it and none has to
        // exist.
        if (key != "Egg") properties.set("poisonedSplash", look("poisoned")).set("biteSound", sound("bite"));
        if (kind.squashSound) {
            properties.set("squashSound", sound(kind.squashSound));
        } else {
            // Of the built-in rows only BombBug comes here: it has no squash sound, and loses the
            // green splashes that the common properties gave it.
            properties.erase("slashes");
        }
        // Must follow the common values to override them, and precede the choice of layer below. A
        // kind with no special entry, such as SmallBug, gains nothing here.
        properties.merge(special.record(key));

        // The layer follows from the merged properties: whatever has a `flySound`, which for the
        // built-in kinds means BigFly, FlyingBug and SmallFly, goes to the flies' layer and the
        // rest to the bugs'.
        table.set(key, Record{{"script", kind.script},
                              {"layer", properties.has("flySound") ? layers.flys : layers.bugs},
                              {"spriteSet", game.spritedefs.spriteData(key)},
                              {"properties", properties}});
    }

    // A picture stays loaded only while something holds it, and any one pawn may outlive the table.
    const Record holder{{"textures", std::make_shared<const Value::List>(std::move(textures))}};
    // The records share one list through its shared pointer, so holding any of them holds all the
    // pictures. This has to wait for the end of the loop above, where pictures are still being
    // added.
    for (const Kind& kind : all) table.merge({{kind.key, holder}});
    return table;
}

// `scale` is given for a content scale of 1 and multiplied by the actual one, so an effect asked
// for at 1.5 is stored as 3 where the content scale is 2.
Record PawnWriter::effect(const char* script, const char* spriteKey, Layer* layer, float scale) {
    return {{"script", script},
            {"spriteSet", game.spritedefs.spriteData(spriteKey)},
            {"layer", layer},
            {"scale", scale * game.scaleManager.GetContentScale()}};
}

// What every pawn starts from. A value put here reaches the kinds from `bugKinds` as well as the
// built-in ones, unless a later layer replaces it.
Record PawnWriter::commonProperties() {
    return {
        {"targetX", food.x},
        {"targetY", food.y},
        {"damage", 100},
        {"splashLayer", layers.splash},
        {"iceBreakSound", sound("ice_break")},
        {"iceExplosion", effect("IceExplosion", "IceExplosion", layers.explosion, 2)},
        {"electricHit",
         effect("HitEffect", "ElectricHit", layers.front, 1.5f).set("sounds", Value::List{sound("electro")})},
        {"fireHit", effect("HitEffect", "FireHit", layers.front, 3)},
        {"slashes", Value::List{picture("effects/splash_green1"), picture("effects/splash_green2"),
                                picture("effects/splash_green3")}},
    };
}

// Keyed by the row's key and not by its class, so a variant needs an entry of its own: PinkMamaBug
// lets out 7 larvae and PinkMamaBug2 lets out 4, though both run the same class.
Record PawnWriter::specialProperties() {
    // One sound under two properties: it is the `crackSound` of the armoured kinds and the flying
    // bug, and the `squirtSound` of the egg and the queen.
    const SoundRef crack = sound("bug_crack");
    const SoundRef squirt = sound("squash4");
    // The shared start of the three flying kinds. Its `flySound` also puts them on the flies'
    // layer; SmallFly replaces the sound with its own but keeps the key, and so the layer.
    const Record fly{{"score", 20}, {"flySound", sound("fly1")}, {"flytrailsLayer", layers.flytrails}};
    // Only how many are let out and how far away; which pawn it is comes from `links`, so a
    // carrier needs both.
    const auto brood = [](int count) { return Record{{"spawnRadius", 65}, {"larvaCount", count}}; };
    // The effect's own record, extended with what the blast does. It sits whole under `explosion`,
    // where its numbers fall under the rules for "properties.explosion".
    const Record blast = effect("Explosion", "Explosion", layers.explosion, 4)
                             .with({{"sound", sound("bomb_bug_explosion")},
                                    {"radius", 100},
                                    {"damageRadius", 50},
                                    {"damage", 100},
                                    {"force", 100}});
    return {
        {"StrongBug",
         Record{{"crackSound", crack}, {"crash_images", Value::List{picture("bugs/strong_bug_crash")}}}},
        {"ArmoredBug", Record{{"crackSound", crack},
                              {"crash_images", Value::List{picture("bugs/armored_bug_crash1"),
                                                           picture("bugs/armored_bug_crash2")}}}},
        {"BombBug", Record{{"explosion", blast}}},
        {"StinkyBug", Record{{"squirtSound", squirt}}},
        {"ColoradoBug", Record{{"squirtSound", squirt}}},
        {"PinkMamaBug", brood(7)},
        {"PinkMamaBug2", brood(4)},
        {"SmallSplitterBug", brood(1)},
        {"SplitterBug", brood(2)},
        {"Egg", Record{{"damage", 0},
                       {"squirtSound", crack},
                       {"bornTimeMin", 10},
                       {"bornTimeMax", 11},
                       {"spawnRadius", 0},
                       {"larvaCount", 1}}},
        {"QueenBug", Record{{"squirtSound", crack},
                            {"plantSound", sound("plant")},
                            {"eggBornOffset", 100},
                            {"dieSpawnLimit", 5},
                            {"dieSpawnRadius", 60},
                            {"tapHitDuration", 1}}},
        {"BigFly", fly.with({{"circularSpeed", 1}})},
        {"FlyingBug", fly.with({{"crackSound", crack},
                                {"circularSpeed", 1},
                                {"walkSpeed", 50},
                                {"walkRotationSpeed", 30},
                                {"crashDuration", 0.3}})},
        {"SmallFly", fly.with({{"flySound", sound("fly3")},
                               {"trailImage", picture("effects/small_fly_trail")},
                               {"minTurns", 5},
                               {"maxTurns", 7},
                               {"minTurnTime", 0.7},
                               {"maxTurnTime", 1.2},
                               {"minAngle", 30},
                               {"maxAngle", 40}})},
        {"SlugBug",
         Record{{"squirtSound", squirt}, {"stunDuration", 1}, {"slideLenMin", 50}, {"slideLenMax", 100}}},
        {"NinjaBug", Record{{"leftTrackImage", picture("effects/ninja_track_left")},
                            {"rightTrackImage", picture("effects/ninja_track_right")},
                            {"trackDelay", 0.5},
                            {"trackOffset", 30},
                            {"trackDispersion", 3},
                            {"developDistance", 100}}},
        {"DiggerBug", Record{{"minTurns", 7},
                             {"maxTurns", 10},
                             {"minTurnDuration", 0.5},
                             {"maxTurnDuration", 1.5},
                             {"minUndergroundTurnDuration", 0.5},
                             {"maxUndergroundTurnDuration", 1.5},
                             {"digOutOffset", 50},
                             {"developDistance", 140},
                             {"overgroundLayer", layers.bugs},
                             {"undergroundLayer", layers.underground_bugs}}},
        {"Termite", Record{{"spawnOffset", 20}}},
        {"Jumper", Record{{"jumpSound", sound("jump")},
                          {"minJumps", 4},
                          {"maxJumps", 6},
                          {"minAngle", 30},
                          {"maxAngle", 50},
                          {"rotationDuration", 0.5}}},
    };
}

/// The table with each carrier holding the pawn that it carries, as that pawn is, with the carrier's own
/// changes to it over it.
Record withCarriedPawns(Record table) {
    // Works through `links` in order, since each step copies the carried pawn as it stands at that
    // moment. SmallSplitterBug takes in SplitterLarva first, and SplitterBug then takes in a
    // SmallSplitterBug that already holds its larva; the other way round, the inner larva would be
    // missing. For the same reason Egg comes before QueenBug.
    for (const auto& [carrier, property, carried] : links) {
        // Whatever the carrier already has under the property counts as its changes. If a mama's
        // item gives her larva only a speed of 100, she gets a full PinkLarva whose speed is 100
        // in place of 80, while the PinkLarva in the table keeps its own.
        const Record changes = table.record(carrier).record("properties").record(property);
        const Record properties{{std::string(property), table.record(carried).with(changes)}};
        table.merge({{std::string(carrier), Record{{"properties", properties}}}});
    }
    return table;
}

/// The rules of `keyRules`, and for a pawn that carries another one, the carried pawn's rules under the key
/// that carries it: a file may change the larva that a mama lets out, as in
/// "properties.larva.properties.speed".
class AllKeyRules {
public:
    // Adds the rules link by link in the order of `links`, so a carrier's rules are complete
    // before another carrier takes them in. SplitterBug thus also gets
    // "properties.larva.properties.larva.properties.speed", for the larva within its larva.
    AllKeyRules() : rules(std::begin(keyRules), std::end(keyRules)) {
        for (const CarriedPawn& link : links) {
            const std::string prefix = fmt::format("properties.{}.", link.property);
            // rulesOf returns a list of its own, so adding to `rules` inside the loop does not
            // disturb the loop.
            for (const KeyRule& rule : rulesOf(link.carried)) {
                rules.push_back(
                    {link.carrier, paths.emplace_back(prefix + std::string(rule.path)), rule.rule});
            }
        }
    }

    // Only a view: it is valid as long as this object lives and its rules stay as they are.
    KeyRules all() const { return rules; }

private:
    /// Every rule that a pawn of `item` is held to, its own in place of those for every item.
    std::vector<KeyRule> rulesOf(std::string_view item) const {
        std::vector<KeyRule> own;
        for (const KeyRule& rule : rules) {
            // A rule for every item is kept only if ruleFor picks that very rule for this item,
            // which the equal addresses show; otherwise the item has its own line. For Egg, the
            // general rule that speed is above 0 falls out, and the Egg's own, which allows
            // anything, stays.
            if (rule.item.empty() ? ruleFor(rules, item, rule.path) == &rule.rule : rule.item == item)
                own.push_back(rule);
        }
        return own;
    }

    std::deque<std::string> paths;  // a deque, as the rules hold views of them
    std::vector<KeyRule> rules;
};

// Sequences that the art of every kind of bug must have, besides those that the kind itself asks
// for.
constexpr std::string_view walking[] = {"walk", "walk_slow"};

/// An effect that a bug leaves when it dies, and the sequence that it plays.
struct EffectNeeds {
    std::string_view script;
    std::string_view sequence;
};

constexpr EffectNeeds effectNeeds[] = {
    {"IceExplosion", "explode"},
    {"HitEffect", "play"},
};

/// Whether a value stands at `path`, as in "properties.explosion".
bool holds(const Record& record, std::string_view path) {
    // Takes one step for each dot: "properties.explosion" looks up "properties" and then asks it
    // for "explosion". A step that is absent or is not a record gives false; the last one may be a
    // value of any type.
    const std::size_t dot = path.find('.');
    if (dot == std::string_view::npos) return record.has(path);
    const Record* inner = record[path.substr(0, dot)].as<Record>();
    return inner && holds(*inner, path.substr(dot + 1));
}

bool hasSequence(const SpriteSet& art, std::string_view name) {
    return std::ranges::find(art.sequences, name, &Sequence::name) != art.sequences.end();
}

/// Keys that the game reads only together, and a key that it reads only with a pair.
struct Pair {
    std::string_view first;
    std::string_view second;
    std::string_view readWith = {};
};

// Width and height of the touch area count only together, and `touchVisible` only with both.
constexpr Pair pairs[] = {{"spriteScaleX", "spriteScaleY"}, {"touchWidth", "touchHeight", "touchVisible"}};

/// `pawn` without the keys that the game never reads in it: one of a pair without the other.
Record withoutUnread(Record pawn) {
    // A pawn with a `touchWidth` but no `touchHeight` loses both of these and `touchVisible`, so a
    // value that has no effect is not refused. Only the copy to be checked is cut; the table keeps
    // the keys.
    for (const Pair& pair : pairs) {
        if (pawn.has(pair.first) && pawn.has(pair.second)) continue;
        pawn = pawn.without(pair.first).without(pair.second);
        if (!pair.readWith.empty()) pawn = pawn.without(pair.readWith);
    }
    return pawn;
}

}  // namespace

PawnCheck::PawnCheck(const Battlefield& field) : engine(field.game.engine), field(field) {}

// Checks one pawn, then those that it carries, then its effects, and last what its class asks for.
// `kind` chooses the rules, and `base` is the same pawn as the game wrote it, or an empty record.
// The steps rely on `refuse` not returning: `bug` and `art` are used without another test after
// the lines that refuse a null.
void PawnCheck::check(const Record& pawn, std::string_view kind, const Record& base, const Origin& origin) {
    const auto refuse = [&](std::string path, std::string what) {
        origin.refuse({std::move(path), std::move(what)});
    };

    // A carried pawn is held to the rules of its own kind, below.
    Record own = withoutUnread(pawn), ownBase = base;
    const Record properties = pawn.record("properties");
    for (const std::string_view key : carriedPawnKeys()) {
        if (!properties[key].as<Record>()) continue;
        // Cut from `own` and not from `properties`, so that a second carried pawn does not bring
        // the first one back. A value that is not a record stays in, and is left to the check of
        // the keys.
        own.set("properties", own.record("properties").without(key));
        if (ownBase.has("properties")) ownBase.set("properties", ownBase.record("properties").without(key));
    }
    // Uses the plain rules, without those for keys inside a carried pawn, as such pawns have been
    // cut out and come by again on their own below.
    const auto ruleAt = [&](std::string_view path) { return ruleFor(keyRules, kind, path); };
    if (const auto fault = firstFault(own, ownBase, ruleAt)) origin.refuse(*fault);

    // Shown only when the bug freezes, burns, takes poison or moves on: they must be there from the start.
    for (const char* key :
         {"imgFrozen", "burnedSplash", "poisonedSplash", "trailImage", "leftTrackImage", "rightTrackImage"}) {
        if (const std::string* name = properties[key].as<std::string>()) {
            try {
                // The texture is held and not just tried out: buildPawnTable hands the list to the
                // records, so a picture named by the file is already loaded when the bug needs it.
                pictures.emplace_back(engine.textures.loadBest(*name).texture);
            } catch (const DataError&) {
                refuse(fmt::format("properties.{}", key),
                       fmt::format("names the picture {}, which cannot be read", shown(*name)));
            }
        }
    }
    for (const std::string_view key : carriedPawnKeys()) {
        if (const Record* carried = properties[key].as<Record>()) {
            // The carried pawn's class serves as its kind, so the egg within a queen is held to
            // the Egg's rules and may have a speed of 0. The origin is narrowed as well: a fault
            // in that speed is reported at "properties.egg.properties.speed".
            check(*carried, carried->text("script"), base.record("properties").record(key),
                  origin.within(fmt::format("properties.{}", key)));
        }
    }
    for (const char* effect : {"iceExplosion", "electricHit", "fireHit"}) {
        if (const Record* record = properties[effect].as<Record>())
            checkEffect(*record, origin.within(fmt::format("properties.{}", effect)));
    }
    if (!pawn.has("script")) return;  // a pawn that no bug lets out, and that no spawner makes

    const std::string script = pawn.text("script");
    // Three cases: a kind of bug goes on to the checks below, a name of no class is accepted as it
    // is, and a class that is not a kind of bug is refused.
    const BugKind* bug = field.bugKind(script);
    // A name of no class at all makes a plain object, which stands where it is put and does nothing.
    if (!bug && !field.hasClass(script)) return;
    if (!bug)
        refuse("script", fmt::format("is {}, a class that the game does not define as a kind of bug, and a "
                                     "bug's item must name one",
                                     shown(script)));
    const BugNeeds& needs = bug->needs;
    // The art is a handle that came with the record, so a new item that names a kind of bug but
    // has no sprite set ends here.
    const auto art = pawn.handle<SpriteSetRef>("spriteSet");
    if (!art)
        refuse("script",
               fmt::format("is {}, a kind of bug, but the item has no art: the game gives art only to the "
                           "pawns that it writes itself, each the sprite catalogue's entry of its name",
                           shown(script)));
    std::vector<std::string_view> sequences(std::begin(walking), std::end(walking));
    sequences.insert(sequences.end(), needs.sequences.begin(), needs.sequences.end());
    for (const std::string_view sequence : sequences) {
        if (!hasSequence(*art, sequence))
            refuse("script",
                   fmt::format("is \"{}\", a kind that plays the sequence \"{}\", which the art {} lacks",
                               script, sequence, shown(art->name)));
    }
    for (const std::string_view key : needs.keys) {
        // Looks in the whole pawn and not in `own`, as a needed key may be one that holds a
        // carried pawn.
        if (!holds(pawn, key))
            refuse("script",
                   fmt::format("is \"{}\", a kind that needs \"{}\", which the item lacks", script, key));
    }
    // Must come before checkGrip, which reads the body's radius without asking whether there is
    // one.
    checkBody(pawn, origin);
    if (needs.isPickedUp) checkGrip(pawn, origin);
}

// Compares the greatest force of the grip with the bug's weight. The mass is the density times the
// disc's area in square metres, so it grows with the square of the radius: a bug of radius 40
// needs four times the force of one of radius 20 and the same density.
void PawnCheck::checkGrip(const Record& pawn, const Origin& origin) const {
    const bool hasBody = pawn.has("physicBody");
    const Record physicBody = pawn.record("physicBody");
    if (hasBody && !physicBody.has("density"))
        origin.refuse(
            {"physicBody", fmt::format("needs a \"density\" for a finger to take hold of the bug: {}",
                                       ruleFor(keyRules, "", "physicBody.density")->describe())});
    const Record properties = pawn.record("properties");
    if (!properties.has("maxForce")) return;  // by default the grip grows with the bug's weight
    // A pawn without a body of its own is weighed as the standard one, with a density of 1.
    const double radius = hasBody ? physicBody.number("radius") : Enemy::standardRadius;
    const double density = hasBody ? physicBody.number("density") : 1;
    const double kilograms =
        density * std::numbers::pi * radius * radius / (Physics::unitsPerMetre * Physics::unitsPerMetre);
    const double force = properties.number("maxForce");
    // A force of exactly the least value passes.
    if (force < leastGripPerKilogram * kilograms)
        origin.refuse(
            {"properties.maxForce",
             fmt::format("must be at least {} newtons for each of the bug's {:.3g} kilograms, or a flick "
                         "cannot throw it, but is {}",
                         leastGripPerKilogram, kilograms, force)});
}

// Looks at the body in steps that build on each other: a radius and a usable type first, then the
// fixture made from them, then its collision bits. By the last test a body with category 4 and
// mask 17, which is 16 for the walls and 1 for the food, is refused unless it is a sensor; with
// mask 1 it passes.
void PawnCheck::checkBody(const Record& pawn, const Origin& origin) const {
    if (!pawn.has("physicBody")) return;
    const auto refuse = [&](std::string path, std::string what) {
        origin.refuse({std::move(path), std::move(what)});
    };
    const Record physicBody = pawn.record("physicBody");
    if (!physicBody.has("radius"))
        refuse("physicBody", fmt::format("needs a \"radius\": {}", bodyRadius.describe()));
    // A body without a type passes; only one that is given and is not "dynamic" is refused.
    if (physicBody.has("bodyType") && physicBody.text("bodyType") != "dynamic")
        refuse("physicBody.bodyType", fmt::format("must be \"dynamic\" for a bug that walks, but is {}",
                                                  shown(physicBody["bodyType"])));
    // Reads the bits from the finished definition and not from the record, so that bits left out
    // of the item are judged by the values that the body gets.
    const FixtureDef fixture = readBodyDef(physicBody).fixtures.front();
    // At least one of the bugs' bits and the food's bit are needed: category 2 with mask 1 passes,
    // while category 2 with mask 16 would meet the walls but not the food.
    if (!(fixture.category & (category::bug | category::thrownBug)) || !(fixture.mask & category::food))
        refuse("physicBody.filter",
               "must let the bug meet the food: \"categoryBits\" with 2 or 4 in it, and \"maskBits\" with 1");
    // Catches what the test above lets through: category 10 is 8 and 2, so it has a bug's bit but
    // also a foreign one.
    if (fixture.category & ~(category::bug | category::thrownBug))
        refuse(
            "physicBody.filter.categoryBits",
            fmt::format("must hold no other bits than 2 and 4, the bugs' own: with {}, the other bodies take "
                        "the bug for the food, a wall, a blast or a mine",
                        fixture.category));
    // Bugs come in from beyond the screen's edges, through the walls.
    if (!fixture.isSensor && (fixture.category & category::thrownBug) && (fixture.mask & category::wall))
        refuse("physicBody",
               "must let the bug pass the walls at the screen's edges: \"isSensor\" true, or no 4 in "
               "\"categoryBits\", or no 16 in \"maskBits\"");
}

// An effect without art passes once its script is known; only art that is given must have the
// sequence. The script has to be found in `effectNeeds` first, as `needs` is read afterwards.
void PawnCheck::checkEffect(const Record& effect, const Origin& origin) const {
    const std::string script = effect.text("script");
    const auto needs = std::ranges::find(effectNeeds, script, &EffectNeeds::script);
    if (needs == std::end(effectNeeds))
        origin.refuse(
            {"script", fmt::format("must name what a dying bug leaves, IceExplosion or HitEffect, but is {}",
                                   shown(script))});
    const auto art = effect.handle<SpriteSetRef>("spriteSet");
    if (art && !hasSequence(*art, needs->sequence))
        origin.refuse(
            {"script", fmt::format("is \"{}\", a kind that plays the sequence \"{}\", which the art {} lacks",
                                   script, needs->sequence, shown(art->name))});
}

// A view of a constant table, valid for the whole run of the program.
std::span<const CarriedPawn> carriedPawns() {
    return links;
}

// Each property once, in the order of its first link: "larva", which five carriers use, then "egg"
// and "pawn".
std::vector<std::string_view> carriedPawnKeys() {
    std::vector<std::string_view> keys;
    for (const CarriedPawn& link : links) {
        if (std::ranges::find(keys, link.property) == keys.end()) keys.push_back(link.property);
    }
    return keys;
}

bool isInCarriedPawn(std::string_view path) {
    // The dot at the end makes it match only what lies inside the carried pawn:
    // "properties.larva.properties.speed" does, but "properties.larva" itself and
    // "properties.larvaCount" do not.
    return std::ranges::any_of(carriedPawnKeys(), [&](std::string_view key) {
        return path.starts_with(fmt::format("properties.{}.", key));
    });
}

KeyRules pawnKeyRules() {
    // Built at the first call and kept to the end of the program, so the view that is returned
    // stays valid.
    static const AllKeyRules rules;
    return rules.all();
}

// Writes, merges, checks and returns the table. The field's kinds of bug must be known by now,
// since both the writer and the check read them, and food that is placed later does not move the
// targets.
Record buildPawnTable(Battlefield& field, const Layers& layers) {
    Engine& engine = field.game.engine;
    // Kept without carried pawns, because the file has to be merged into this one. If it sets
    // PinkLarva's speed to 100, the mama then takes in a larva of speed 100. Merged into
    // `builtIn`, her copy with speed 80 would count as her own change and win over the file's.
    const Record written = PawnWriter(field, layers).writeTable(field.bugKinds);
    // Serves only the check, as the list of items to look at and as the base that each is compared
    // with.
    const Record builtIn = withCarriedPawns(written);
    const ConfigLoader::ItemFile file(engine.readResource(pawnsConfigFile), pawnsConfigFile);
    // After the merge, so that a mama carries the larva as it is configured.
    Record table = withCarriedPawns(written.with(file.items));

    // Only the kinds that the game makes: a new item is checked where a script disguises a bug as it.
    PawnCheck check(field);
    // Goes by the built-in items but checks each as it stands in the finished table, with the
    // file's changes in it and in the pawns that it carries.
    for (const auto& [item, pawn] : builtIn.entries())
        check.check(table.record(item), item, pawn.as<Record>() ? *pawn.as<Record>() : Record(),
                    file.originOf(item));

    // Taken only after the loop, when each check has added its pictures. The key differs from the
    // writer's "textures", so merging this in leaves that list in place.
    const Record held{{"pictures", std::make_shared<const Value::List>(std::move(check.pictures))}};
    // Collected apart and merged in one go, so that the table does not change while its entries
    // are being walked. An item that is not a record is passed over, as merging a holder into it
    // would put a record in its place.
    Record holders;
    for (const auto& [item, pawn] : table.entries()) {
        if (pawn.as<Record>()) holders.set(item, held);
    }
    table.merge(holders);
    return table;
}

}  // namespace vex
