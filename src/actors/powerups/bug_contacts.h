#pragma once

#include <functional>

#include "engine/physics/physics.h"

namespace vex {

class DisplayObject;
class Enemy;

/// A fixture that feels walking and thrown bugs without stopping them.
FixtureDef bugSensor(float radius);
FixtureDef bugSensor(std::vector<Vec2> polygon);

using BugContactHandler = std::function<void(Enemy& bug, const Collision& collision)>;

/// Gives the object a body, and reports the bugs that enter and leave its fixtures.
///
/// A paused bug's body leaves the world, so to the physics every contact ends with a pause and begins again
/// after it. Those are not reported: a pause must neither harm a bug a second time nor set it free.
Body& senseBugs(DisplayObject& object, const BodyDef& definition, BugContactHandler handler);

}  // namespace vex
