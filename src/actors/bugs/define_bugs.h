#pragma once

namespace vex {

class Battlefield;

/// Lets records name the bugs, their effects, the food, the bucket and the queen's waypoints.
void defineBugs(Battlefield& field);

}  // namespace vex
