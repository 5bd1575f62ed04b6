#include "actors/bugs/queen_way_point.h"

#include "engine/backend.h"

namespace vex {

QueenWayPoint::QueenWayPoint(Scene& scene, const Record& params) : DefaultObject(scene, params) {
    displayObject.addBody({.isBullet = true,
                           .fixtures = {{.radius = 19,
                                         .density = 1,
                                         .isSensor = true,
                                         .category = category::sensor,
                                         .mask = category::bug | category::thrownBug}}});
}

Vec2 QueenWayPoint::positionOf(int waypointID) {
    const bool right = waypointID <= 2;
    const bool bottom = waypointID == 2 || waypointID == 3;
    return {contentSize.x * (right ? 4 : 1) / 5, contentSize.y * (bottom ? 4 : 1) / 5};
}

}  // namespace vex
