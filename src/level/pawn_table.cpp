#include "level/pawn_table.h"

#include <fmt/core.h>

#include "actors/bugs/explosion.h"
#include "actors/food.h"
#include "core/config_loader.h"
#include "core/game.h"
#include "level/layers.h"

namespace vex {
namespace {

struct Kind {
    const char* key;
    const char* script;
    int speed;
    int rotationSpeed;
    int health;
    const char* imageStem;
    const char* squashSound;
};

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

constexpr KeyRule keyRules[] = {
    {"", "properties.speed", above(0)},
    {"Egg", "properties.speed", number(0, 1000000)},
};

/// A pawn that holds another one under a key of its properties.
struct Link {
    const char* carrier;
    const char* property;
    const char* carried;
};

// A pawn is complete before another one takes it in.
constexpr Link links[] = {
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
    PawnWriter(Battlefield& field, const Layers& layers)
        : game(field.game), layers(layers), food(field.food ? field.food->position() : contentCenter) {}

    Record writeTable();

private:
    Record commonProperties();
    Record specialProperties();
    Record effect(const char* script, const char* spriteKey, Layer* layer, float scale);

    SoundRef sound(std::string_view name) { return game.engine.loadSound(fmt::format("sound/{}.wav", name)); }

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
    Value::List textures;
};

Record PawnWriter::writeTable() {
    const Record common = commonProperties();
    const Record special = specialProperties();
    preload(craterImage);

    Record table;
    for (const Kind& kind : kinds) {
        const std::string_view key = kind.key;
        const auto look = [&](const char* state) {
            return picture(fmt::format("bugs/{0}/{1}_{0}", state, kind.imageStem));
        };
        Record properties = common.with({{"speed", kind.speed},
                                         {"rotationSpeed", kind.rotationSpeed},
                                         {"health", kind.health},
                                         {"imgFrozen", look("frozen")},
                                         {"burnedSplash", look("burned")}});
        if (key != "Egg") properties.set("poisonedSplash", look("poisoned")).set("biteSound", sound("bite"));
        if (kind.squashSound) {
            properties.set("squashSound", sound(kind.squashSound));
        } else {
            properties.erase("slashes");
        }
        properties.merge(special.record(key));

        table.set(key, Record{{"script", kind.script},
                              {"layer", properties.has("flySound") ? layers.flys : layers.bugs},
                              {"spriteSet", game.spritedefs.spriteData(key)},
                              {"properties", properties}});
    }

    // A picture stays loaded only while something holds it, and any one pawn may outlive the table.
    const Record holder{{"textures", std::make_shared<const Value::List>(std::move(textures))}};
    for (const Kind& kind : kinds) table.merge({{kind.key, holder}});
    return table;
}

Record PawnWriter::effect(const char* script, const char* spriteKey, Layer* layer, float scale) {
    return {{"script", script},
            {"spriteSet", game.spritedefs.spriteData(spriteKey)},
            {"layer", layer},
            {"scale", scale * game.scaleManager.GetContentScale()}};
}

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

Record PawnWriter::specialProperties() {
    const SoundRef crack = sound("bug_crack");
    const SoundRef squirt = sound("squash4");
    const Record fly{{"score", 20}, {"flySound", sound("fly1")}, {"flytrailsLayer", layers.flytrails}};
    const auto brood = [](int count) { return Record{{"spawnRadius", 65}, {"larvaCount", count}}; };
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

}  // namespace

KeyRules pawnKeyRules() {
    return keyRules;
}

Record buildPawnTable(Battlefield& field, const Layers& layers) {
    Record table = PawnWriter(field, layers).writeTable();
    table.merge(loadPawnsConfig(field.game.engine, table, keyRules));

    // After the merge, so that a mama carries the larva as it is configured.
    for (const auto& [carrier, property, carried] : links) {
        const Record changes = table.record(carrier).record("properties").record(property);
        const Record properties{{property, table.record(carried).with(changes)}};
        table.merge({{carrier, Record{{"properties", properties}}}});
    }
    return table;
}

}  // namespace vex
