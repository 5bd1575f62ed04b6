/*
 * Each post is a sensor that only bugs can touch, and it moves a queen on to her next target.
 */
#include "actors/bugs/queen_way_point.h"

#include "actors/bugs/queen_bug.h"
#include "engine/backend.h"

namespace vex {

QueenWayPoint::QueenWayPoint(Scene& scene, const Record& params) : DefaultObject(scene, params) {
    Body& body = displayObject.addBody(circleBody(category::sensor, category::bug | category::thrownBug));
    body.onCollision = [id = params.record("properties").integer("waypointID")](const Collision& collision) {
        auto* queen = collision.began ? ownerOf<QueenBug>(collision.other) : nullptr;
        // A queen who brushes a post out of turn keeps her target.
        if (queen && queen->cWaypoint() == id) queen->NextWayPoint();
    };
}

Vec2 QueenWayPoint::positionOf(int waypointID) {
    // Id 1 lies at 4/5 of the width and 1/5 of the height, id 3 at 1/5 and 4/5.
    const bool right = waypointID <= 2;
    const bool bottom = waypointID == 2 || waypointID == 3;
    return {contentSize.x * (right ? 4 : 1) / 5, contentSize.y * (bottom ? 4 : 1) / 5};
}

}  // namespace vex
