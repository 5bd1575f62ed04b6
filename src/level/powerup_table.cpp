#include "level/powerup_table.h"

#include <fmt/core.h>

#include <limits>

#include "actors/powerups/powerup.h"
#include "actors/powerups/powerup_kinds.h"
#include "core/config_loader.h"
#include "core/game.h"
#include "engine/base/log.h"
#include "level/panel/drag_proxy.h"
#include "level/panel/help_popup.h"
#include "level/pawn_table.h"

namespace vex {
namespace {

/// What every record has.
struct Basics {
    const char* script;
    Layer* Layers::*layer;
    const char* icon;
    int helpSlide;
    int order;
    int price;
    int ttl;
};

constexpr Basics basics[] = {
    {"PowerHit", &Layers::hud, "finger_icon", 6, 5, 1, 0},
    {"PowerCatana", &Layers::hud, "knife_icon", 8, 3, 2, 10},
    {"PowerSpray", &Layers::front, "spray_icon", 7, 11, 1, 0},
    {"PowerStandardShield", &Layers::food, "cover_icon", 3, 7, 1, 10},
    {"PowerElectricShield", &Layers::food, "electric_cover_icon", 4, 8, 2, 10},
    {"PowerTreeFrog", &Layers::frogs, "treefrog_icon", 1, 2, 1, 0},
    {"PowerFireFrog", &Layers::frogs, "firefrog_icon", 1, 6, 2, 0},
    {"PowerDartFrog", &Layers::frogs, "dartfrog_icon", 1, 4, 3, 0},
    {"PowerSlowDown", &Layers::hud, "snail_icon", 9, 1, 3, 10},
    {"PowerFreeze", &Layers::hud, "freeze_icon", 10, 9, 2, 10},
    {"PowerNapalm", &Layers::hud, "fire_icon", 11, 10, 3, 0},
    {"PowerFoodRestore", &Layers::hud, "food_restore_icon", 5, 13, 1, 0},
    {"PowerMine", &Layers::food, "mine_icon", 2, 14, 1, 0},
    {"PowerUnmask", &Layers::hud, "unmask_icon", 12, 15, 1, 0},
};

// What the game can take. A file that holds anything else is refused at the start, so that no power-up can
// fail in the middle of a level, and the code that reads a value does not check it again. An end stands only
// where a value beyond it would break the game.

/// The physics makes no circle outside this.
constexpr Rule physicsRadius = number(bodyLimits::smallestRadius, bodyLimits::largestExtent);
/// A scene timer needs a time above 0, and the game keeps a time as a single-precision number: below its
/// least step above 0, a time is 0.
constexpr Rule timer = above(0);
constexpr std::string_view timerWhy = "seconds: at 0, the timer is refused in the middle of the level";
/// The strips of a frog's detour are rectangles at the frog, which the physics takes with sides of 1 or
/// more up to an outline of its largest extent: a side under 1 beside one of 1 leaves no inside, and a side
/// over a quarter of that extent beside one of a quarter, too long an outline.
constexpr Rule stripSide = number(1, bodyLimits::largestExtent / 4);
constexpr std::string_view stripWhy =
    "with any other side here, the physics takes the strip; past, not with every one";
/// A waypoint is a square about a circle of this radius, at this distance to each side of the frog: the
/// physics finds no inside in a square whose side, the radius times the square root of 2, is under 1, and
/// the farther the square, the less of it the physics' numbers keep (a square of side 1.0001 loses its
/// inside 8,191 units off). Within these, every square keeps its inside.
constexpr Rule waypointRadius = number(1, 17677);
constexpr Rule waypointDistance = number(-10000, 10000);
constexpr std::string_view waypointWhy = "the physics takes the waypoints with any radius and distance here";
/// A frog's detection fan is a polygon whose inside shrinks with its radius and angle, and whose outline
/// grows with them: at the least of either with the other at its least, the physics finds no inside, and
/// at the most of either with the other at its most, the outline is more than the physics takes.
constexpr Rule fanRadius = number(10, 13060);
constexpr Rule fanAngle = number(1.16, 360);
constexpr std::string_view fanWhy =
    "with any radius and angle here, the physics takes the fan; past, not with every one";
constexpr std::string_view drawnWhy = "only drawn";
constexpr Rule scale = number(0, 100);
constexpr Rule opacity = number(0, 1);

// A key holds the same wherever it stands, so one line serves every power-up that reads it; an item's own
// line stands beside it where kinds differ.
constexpr KeyRule keyRules[] = {
    // Every power-up. It is made of its own class, and so are the effects that it makes.
    {"PowerHit", "script", exactly("PowerHit")},
    {"PowerCatana", "script", exactly("PowerCatana")},
    {"PowerSpray", "script", exactly("PowerSpray")},
    {"PowerStandardShield", "script", exactly("PowerStandardShield")},
    {"PowerElectricShield", "script", exactly("PowerElectricShield")},
    {"PowerTreeFrog", "script", exactly("PowerTreeFrog")},
    {"PowerFireFrog", "script", exactly("PowerFireFrog")},
    {"PowerDartFrog", "script", exactly("PowerDartFrog")},
    {"PowerSlowDown", "script", exactly("PowerSlowDown")},
    {"PowerFreeze", "script", exactly("PowerFreeze")},
    {"PowerNapalm", "script", exactly("PowerNapalm")},
    {"PowerFoodRestore", "script", exactly("PowerFoodRestore")},
    {"PowerMine", "script", exactly("PowerMine")},
    {"PowerUnmask", "script", exactly("PowerUnmask")},
    {"", "properties.cracks.script", exactly("Splash")},
    {"PowerMine", "properties.explosion.script", exactly("Explosion")},
    {"PowerFreeze", "properties.effect.script", exactly("FreezeEffect")},
    {"PowerNapalm", "properties.effect.script", exactly("NapalmEffect")},
    {"", "powerupImage", words()},
    {"", "powerupImageOff", words()},
    {"", "helpIndex", words()},  // one that names no card shows an empty one
    {"", "order", anyNumber(), "a place in the panel, the lowest first"},
    {"", "name", words()},
    {"", "x", anyNumber()},
    {"", "y", anyNumber()},
    {"", "rotation", anyNumber(), "degrees"},
    {"", "xScale", scale, "a picture up to a hundred times its size"},
    {"", "yScale", scale, "a picture up to a hundred times its size"},
    {"", "alpha", opacity, "an opacity"},
    {"", "isVisible", truth()},
    {"", "filename", words()},
    {"PowerTreeFrog", "filename", absent()},  // a frog and the radar draw in a group of their own
    {"PowerFireFrog", "filename", absent()},
    {"PowerDartFrog", "filename", absent()},
    {"PowerUnmask", "filename", absent()},
    {"", "rect", absent()},
    {"", "physicBody", absent()},  // each power-up makes the body that it needs, and so do the objects below
    {"PowerStandardShield", "physicBody", anything(), "a shield drops it"},
    {"PowerElectricShield", "physicBody", anything(), "a shield drops it"},
    {"", "properties.physicBody", absent()},  // the spray's clouds and the frogs' sensors are made of these
    {"", "properties.filename", absent()},
    {"", "properties.rect", absent()},
    {"", "properties.explosion.physicBody", absent()},
    {"", "properties.cracks.physicBody", absent()},
    {"", "properties.effect.physicBody", absent()},
    {"", "width", anyNumber(), drawnWhy},
    {"", "height", anyNumber(), drawnWhy},
    {"", "forceClose", truth()},
    {"", "properties.price", wholeAtLeast(0),
     "whole juice; below 0, a use takes the juice spent below what the player's file keeps"},
    {"", "properties.ttl", anyNumber(), "0 or less: no end of its own"},

    // Tap explosions, slash and spray.
    {"", "properties.quantity", anyNumber(), "taps: at or below 0, the first is the last"},
    {"", "properties.explosion.radius", physicsRadius, "the physics' own limits"},
    {"PowerHit", "properties.explosion.radius", anyNumber(),
     "not read: a tap's blast reaches where it hurts"},
    {"", "properties.explosion.damageRadius", physicsRadius, "the physics' own limits"},
    {"", "properties.explosion.scale", anyNumber(), drawnWhy},
    {"", "properties.explosion.alpha", anyNumber(), drawnWhy},
    {"", "properties.cracks.filename", words()},
    {"", "properties.cracks.scale", anyNumber(), drawnWhy},
    {"", "properties.cracks.disapearDuration", anyNumber(), "milliseconds: at or below 0, gone at once"},
    {"", "properties.slashFilename", words()},
    {"", "properties.disappearTime", anyNumber(), "milliseconds: at or below 0, gone at once"},
    {"", "properties.minTimeBetweenSlashes", anyNumber(), "milliseconds"},
    {"", "properties.minDistanceForSlashSound", anyNumber(), "units"},
    {"", "properties.limit", anyNumber(), "clouds: at or below 0, the spray is gone at once"},
    {"", "properties.partLifeTime", timer, timerWhy},
    {"", "properties.emmisionRate", anyNumber(), "clouds a second, one a frame at most: 0 lets out one"},
    {"", "properties.radius", physicsRadius, "the physics' own limits"},
    {"", "properties.damageSpeed", anyNumber(), "health a second that each cloud takes; below 0, gives"},
    {"", "properties.partStartScale", anyNumber(), drawnWhy},
    {"", "properties.partMinScale", anyNumber(), drawnWhy},
    {"", "properties.partMaxScale", anyNumber(), drawnWhy},
    {"", "properties.partEndScale", anyNumber(), drawnWhy},

    // Shields.
    {"", "properties.innerRadius", physicsRadius, "the physics' own limits"},
    {"", "properties.outerRadius", physicsRadius, "the physics' own limits"},
    {"", "properties.foodCover", truth()},

    // Freeze and napalm.
    {"", "properties.freezeDelay", anything(), "the freeze keeps its own delay"},
    {"", "properties.effect.scale", anyNumber(), drawnWhy},
    {"", "properties.effect.alpha", anyNumber(), drawnWhy},
    {"", "properties.effect.x", anyNumber(), drawnWhy},
    {"", "properties.effect.y", anyNumber(), drawnWhy},

    // Mines.
    {"", "properties.delay", timer, timerWhy},
    {"", "properties.detonateDelay", timer, timerWhy},
    {"", "properties.unapplicableRadius", anyNumber(), "units from the point"},
    {"", "properties.unapplicableX", anyNumber()},
    {"", "properties.unapplicableY", anyNumber()},
    {"", "properties.explosion.damage", anyNumber(), "taken from each bug that it reaches"},
    {"", "properties.explosion.force", anyNumber(), "an impulse: below 0, a pull"},

    // Frogs. The fan keeps an inside for every radius and angle here, and its outline stays in the physics.
    {"", "frogImage", words()},
    {"", "properties.reloadtime", anyNumber(), "a countdown: at or below 0, the next hunt at once"},
    {"", "properties.damage", anyNumber(), "taken from the bug at a bite"},
    {"", "properties.chewTime", timer, timerWhy},
    {"", "properties.enemyDetectionRadius", fanRadius, fanWhy},
    {"", "properties.enemyDetectionAngle", fanAngle, fanWhy},
    {"", "properties.maxEatenBugsToChew", anyWhole(), "whole bugs: at or below 0, a chew after every meal"},
    {"", "properties.maxEatenBugs", anyWhole(), "whole bugs: at or below 0, the frog leaves at once"},
    {"", "properties.rotationSpeed", anyNumber(), "degrees a second"},
    {"", "properties.waypointRadius", waypointRadius, waypointWhy},
    {"", "properties.waypointDistance", waypointDistance, waypointWhy},
    {"", "properties.enemyTriggerDistance", stripSide, stripWhy},
    {"", "properties.enemyTriggerWidth", stripSide, stripWhy},
};

/// The keys that name a picture. A file may name another, which is loaded before the level starts.
constexpr std::string_view picturePaths[] = {
    "powerupImage", "powerupImageOff",          "filename",
    "frogImage",    "properties.slashFilename", "properties.cracks.filename"};

/// The text at a path such as "properties.cracks.filename", if there is one.
const std::string* textAt(const Record& record, std::string_view path) {
    const std::size_t dot = path.find('.');
    if (dot == std::string_view::npos) return record[path].as<std::string>();
    const Record* inner = record[path.substr(0, dot)].as<Record>();
    return inner ? textAt(*inner, path.substr(dot + 1)) : nullptr;
}

/// Loads every picture that the record names, so that a picture that a file names and the game cannot read
/// stops the start rather than the first drop.
void loadPictures(Engine& engine, const Record& record, const Origin& origin,
                  std::vector<TextureRef>& pictures) {
    for (const std::string_view path : picturePaths) {
        const std::string* file = textAt(record, path);
        if (!file) continue;
        try {
            pictures.push_back(engine.textures.loadBest(*file).texture);
        } catch (const DataError&) {
            origin.refuse({std::string(path), "names no picture that the game can read"});
        }
    }
}

/// Writes the built-in records, and loads every picture and sound as it names it.
class BuiltInRecords {
public:
    BuiltInRecords(Battlefield& battlefield, const Layers& layers, std::vector<TextureRef>& pictures)
        : battlefield(battlefield), game(battlefield.game), layers(layers), pictures(pictures) {}

    Record all() {
        Record table;
        for (const Basics& kind : basics) table.set(kind.script, common(kind));
        for (const char* file : fixedPowerupPictures) preload(file);
        return table.merge({
            {"PowerHit", inProperties(hit())},
            {"PowerCatana", inProperties(catana())},
            {"PowerSpray", inProperties(spray())},
            {"PowerStandardShield", shield("shield")},
            {"PowerElectricShield", shield("electricshield")},
            {"PowerTreeFrog", frog("TreeFrog", "treefrog")},
            {"PowerFireFrog", frog("FireFrog", "firefrog")},
            {"PowerDartFrog", frog("DartFrog", "dartfrog")},
            {"PowerSlowDown",
             inProperties({{"usageIcon", usageIcon("PowerSlowDown")}, {"sound", sound("slow")}})},
            {"PowerFreeze",
             inProperties({{"effect", opening("FreezeEffect", "freeze", 8)}, {"freezeDelay", 1}})},
            {"PowerNapalm", inProperties({{"effect", opening("NapalmEffect", "napalm", 10.1)}})},
            {"PowerFoodRestore", inProperties({{"sound", sound("food_recovery")}})},
            {"PowerMine", mine()},
            {"PowerUnmask", inProperties({{"usageIcon", usageIcon("PowerUnmask")}}).set("forceClose", true)},
        });
    }

private:
    static Record inProperties(Record properties) { return {{"properties", std::move(properties)}}; }

    void preload(std::string_view file) { pictures.push_back(game.engine.textures.loadBest(file).texture); }

    std::string picture(const std::string& name) {
        std::string file = "images_iphone/" + name + ".png";
        preload(file);
        return file;
    }

    SoundRef sound(const std::string& name) { return game.engine.loadSound("sound/" + name + ".wav"); }
    SpriteSetRef sprites(const std::string& key) { return game.spritedefs.spriteData(key); }
    double scaled(double factor) const { return factor * game.scaleManager.GetContentScale(); }
    Record usageIcon(const std::string& kind) { return {{"spriteSet", sprites(kind + "_UsageIcon")}}; }

    Record common(const Basics& kind) {
        const std::string icon = std::string("powerups/") + kind.icon;
        const std::string helpIndex = "powerups:" + std::to_string(kind.helpSlide);
        preload(slideOfHelpIndex(helpIndex)->file);
        return {{"script", kind.script},
                {"layer", layers.*kind.layer},
                {"powerupImage", picture(icon)},
                {"powerupImageOff", picture(icon + "_off")},
                {"helpIndex", helpIndex},
                {"order", kind.order},
                {"properties", Record{{"price", kind.price}, {"ttl", kind.ttl}}}};
    }

    Record hit() {
        return {{"quantity", 7},
                {"explosion", Record{{"spriteSet", sprites("PowerHit")},
                                     {"layer", layers.explosion},
                                     {"radius", 70},
                                     {"scale", scaled(3.5)},
                                     {"alpha", 1},
                                     {"damageRadius", 150}}},
                {"cracks", Record{{"script", "Splash"},
                                  {"filename", picture("effects/cracks")},
                                  {"layer", layers.back},
                                  {"scale", 2.5},
                                  {"disapearDuration", 3000}}},
                {"usageIcon", usageIcon("PowerHit")},
                {"sound", sound("hit")}};
    }

    Record catana() {
        return {{"disappearTime", 300},
                {"slashFilename", picture("effects/catana")},
                {"slashLayer", layers.front},
                {"usageIcon", usageIcon("PowerCatana")},
                {"slashSounds", Value::List{sound("slash1"), sound("slash2"), sound("slash3")}},
                {"minTimeBetweenSlashes", 150},
                {"minDistanceForSlashSound", 50}};
    }

    Record spray() {
        return {{"limit", 100},
                {"partLifeTime", 7},
                {"emmisionRate", 15},
                {"radius", 60},
                {"damageSpeed", 20},
                {"partStartScale", 0.3},
                {"partMinScale", 0.8},
                {"partMaxScale", 1},
                {"partEndScale", 1.2},
                {"images", Value::List{picture("effects/spray_1"), picture("effects/spray_2"),
                                       picture("effects/spray_3"), picture("effects/spray_4")}},
                {"usageIcon", usageIcon("PowerSpray")},
                {"sound", sound("spray")}};
    }

    Record shield(const std::string& image) {
        return {{"filename", picture("powerups/" + image)},
                {"width", 115},
                {"height", 115},
                {"x", contentCenter.x},
                {"y", contentCenter.y},
                {"properties", Record{{"innerRadius", 115}, {"outerRadius", 135}}}};
    }

    // The three frogs share their built-in tuning and differ only in their pictures.
    Record frog(const std::string& spriteKey, const std::string& image) {
        return {{"frogImage", picture("powerups/" + image)},
                {"spriteSet", sprites(spriteKey)},
                {"jumpSpriteSet", sprites(spriteKey + "_Jump")},
                {"sound", sound("frog")},
                {"onDragDrop", frogDropHandler(battlefield)},
                {"properties", Record{{"reloadtime", 1},
                                      {"damage", 100},
                                      {"chewTime", 1.6},
                                      {"enemyDetectionRadius", 180},
                                      {"enemyDetectionAngle", 150},
                                      {"maxEatenBugsToChew", 1},
                                      {"maxEatenBugs", 10},
                                      {"rotationSpeed", 360},
                                      {"waypointRadius", 20},
                                      {"waypointDistance", 100},
                                      {"enemyTriggerDistance", 150},
                                      {"enemyTriggerWidth", 70}}}};
    }

    Record opening(const std::string& script, const std::string& soundName, double scale) {
        return {{"script", script},          {"spriteSet", sprites(script)}, {"layer", layers.hud},
                {"sound", sound(soundName)}, {"scale", scaled(scale)},       {"alpha", 1},
                {"x", contentCenter.x},      {"y", contentCenter.y}};
    }

    Record mine() {
        // Scaled like every other effect, or the fireball would fill the screen on the "@2x" art.
        const Record explosion{{"script", "Explosion"},
                               {"spriteSet", sprites("Explosion")},
                               {"layer", layers.explosion},
                               {"sound", sound("bomb_bug_explosion")},
                               {"radius", 100},
                               {"scale", scaled(3.5)},
                               {"damage", 100},
                               {"damageRadius", 50},
                               {"force", 100}};
        return {{"spriteSet", sprites("PowerMine")},
                {"properties", Record{{"radius", 100},
                                      {"delay", 2},
                                      {"detonateDelay", 0.15},
                                      {"unapplicableRadius", 128},
                                      {"unapplicableX", contentCenter.x},
                                      {"unapplicableY", contentCenter.y},
                                      {"explosion", explosion}}}};
    }

    Battlefield& battlefield;
    Game& game;
    const Layers& layers;
    std::vector<TextureRef>& pictures;
};

}  // namespace

KeyRules powerupKeyRules() {
    return keyRules;
}

PowerupTable::PowerupTable(Battlefield& battlefield, const Layers& layers) {
    Engine& engine = battlefield.game.engine;
    const Record builtIn = BuiltInRecords(battlefield, layers, pictures).all();
    const ConfigLoader::ItemFile file(engine.readResource(powerupsConfigFile), powerupsConfigFile);
    const Record table = builtIn.with(file.items);
    for (const Basics& kind : basics) {
        const Record record = table.record(kind.script);
        const Origin origin = file.originOf(kind.script);
        const auto ruleAt = [&](std::string_view path) { return ruleFor(keyRules, kind.script, path); };
        if (const auto fault = firstFault(record, builtIn.record(kind.script), ruleAt)) origin.refuse(*fault);
        loadPictures(engine, record, origin, pictures);
    }

    minPrice = std::numeric_limits<int>::max();
    for (const Basics& kind : basics) {
        powerups.push_back(table.record(kind.script).set("id", kind.script));
        minPrice = std::min(minPrice, Powerup::priceOf(powerups.back()));
    }
    std::ranges::stable_sort(powerups, {}, [](const Record& config) { return config.number("order"); });
}

}  // namespace vex
