/*
 * Fills an empty battlefield with its lasting objects, each described by a `Record` that the field
 * turns into an actor or a plain picture. `picture` and `placed` build the common parts of these
 * records, and the `add` functions supply the rest. `buildBattlefield` runs them all and hands
 * back the bucket, the one object that its caller gets directly.
 */
#include "level/battlefield_setup.h"

#include "actors/bucket.h"
#include "actors/bugs/queen_way_point.h"
#include "actors/food.h"
#include "actors/powerups/frog_holder.h"
#include "core/game.h"
#include "core/utils.h"

namespace vex {
namespace {

constexpr int foodHealth = 1500;

Record placed(Layer* layer, Vec2 at, const Record& rest = {}) {
    return rest.with({{"layer", layer}, {"x", at.x}, {"y", at.y}});
}

Record picture(std::string file, Vec2 size) {
    return {{"filename", "images_iphone/" + file}, {"width", size.x}, {"height", size.y}};
}

Bucket& addBucket(Battlefield& field, Layer* layer) {
    // The bucket starts 30 units past the content's edge in y, and its destination lies 30 units
    // inside it at the same x. With a content of 480 by 320 it is made at (457, 350) and given
    // (457, 290) to go to.
    const Vec2 home = contentSize + Vec2{-23, 30};
    const Record shown{{"destX", home.x}, {"destY", contentSize.y - 30}};
    const Record bucket = picture("powerups/bucket.png", {80, 80})
                              .with({{"script", "Bucket"}, {"xScale", -1}, {"properties", shown}});
    return field.create<Bucket>(placed(layer, home, bucket), field);
}

/// They stop nothing but a Colorado bug that is held or thrown.
void addWalls(Battlefield& field, Layer* layer) {
    constexpr float thickness = 25;
    constexpr Vec2 lying{1074, thickness};
    constexpr Vec2 standing{thickness, 834};
    for (const Rect& wall :
         {Rect::at({-thickness, -thickness}, lying), Rect::at({-thickness, contentSize.y - 1}, lying),
          Rect::at({-thickness, -thickness}, standing), Rect::at({contentSize.x, -thickness}, standing)}) {
        const auto [w, h] = wall.size();
        // The polygon is relative to the object, which is placed at the wall's left top corner. A
        // lying wall thus runs from (0, 0) to (1074, 25) whatever its place on the field.
        const FixtureDef slab{.polygon = {{0, 0}, {w, 0}, {w, h}, {0, h}},
                              .density = 2,
                              .friction = 0.4f,
                              .bounce = 0.05f,
                              .category = category::wall,
                              .mask = category::thrownBug};
        field.CreateObject(placed(layer, {wall.left, wall.top}))
            .displayObject.addBody({.type = BodyType::fixed, .fixtures = {slab}});
    }
}

/// On the diagonals around the food, facing away from it.
void addFrogHolders(Battlefield& field, Layer* layer) {
    int number = 0;
    for (const Vec2 offset : {Vec2{-40, -40}, Vec2{40, 40}, Vec2{40, -40}, Vec2{-40, 40}}) {
        // The names follow the order of the offsets: `FROG_1` stands at (-40, -40) from the centre
        // and `FROG_4` at (-40, 40). Reordering the list would rename the holders.
        const Record holder{{"script", "FrogHolder"},
                            {"name", "FROG_" + std::to_string(++number)},
                            {"rotation", utils::vec2deg(offset)}};
        field.create<FrogHolder>(placed(layer, contentCenter + offset, holder), field);
    }
}

void addQueenWayPoints(Battlefield& field, Layer* layer) {
    // Waypoints count from 1 up to and including `count`. The same id picks the position and goes
    // into the properties, so the two cannot disagree.
    for (int id = 1; id <= QueenWayPoint::count; ++id) {
        const Record post{{"script", "QueenWayPoint"}, {"properties", Record{{"waypointID", id}}}};
        field.create<QueenWayPoint>(placed(layer, QueenWayPoint::positionOf(id), post), field);
    }
}

}  // namespace

Bucket& buildBattlefield(Battlefield& field, const Layers& layers, const Record& config) {
    // A level set without a `Background` gets `images_iphone/bg/background1.jpg`, as `picture`
    // puts the folder in front.
    const std::string background = "bg/" + config.text("Background", "background1") + ".jpg";
    field.CreateObject(placed(layers.back, contentCenter, picture(background, contentSize)));
    field.CreateObject(placed(layers.back, contentCenter, picture("plate.png", {150, 150})));

    const Record food{{"script", "Food"},
                      {"dataset", config.text("Food", "food1")},
                      {"properties", Record{{"health", foodHealth}}}};
    field.create<Food>(placed(layers.food, contentCenter, food), field);

    Bucket& bucket = addBucket(field, layers.back);
    addWalls(field, layers.back);
    addFrogHolders(field, layers.frogs);
    addQueenWayPoints(field, layers.back);
    return bucket;
}

}  // namespace vex
