#pragma once

#include "actors/battlefield.h"

namespace vex {

/// One of the four unseen posts that tell a queen she has arrived. Its `properties` give its `waypointID`.
class QueenWayPoint : public DefaultObject {
public:
    QueenWayPoint(Scene& scene, const Record& params);

    static constexpr int count = 4;

    /// Where the post of an id from 1 to 4 belongs: clockwise from the top right.
    static Vec2 positionOf(int waypointID);
};

}  // namespace vex
