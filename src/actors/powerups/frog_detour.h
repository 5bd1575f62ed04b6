#pragma once

#include <array>
#include <vector>

#include "actors/battlefield.h"

namespace vex {

/// Leads bugs around a sitting frog. Two strips ahead of the frog send a bug to the waypoint on that side,
/// and from there it goes on to the food.
class FrogDetour : public DefaultObject {
public:
    /// Its record is the frog's `properties`, with the frog's place and rotation.
    FrogDetour(Battlefield& field, const Record& params);

private:
    void onEnter(Enemy& bug, int fixture);
    void sendToFood(Enemy& bug);
    void destroy() override;

    Battlefield& field;
    std::array<Vec2, 2> waypoints;  // left and right, on the screen
    std::vector<Handle<Enemy>> avoidingBugs;
};

}  // namespace vex
