#pragma once

#include "actors/battlefield.h"
#include "level/layers.h"

namespace vex {

class Bucket;

/// Lays out what stays for a whole row of levels: the ground, the plate with the food, the bucket, the walls,
/// the frog holders and the queen's waypoints. `config` is the level set's, with its `Background` and `Food`.
Bucket& buildBattlefield(Battlefield& field, const Layers& layers, const Record& config);

}  // namespace vex
