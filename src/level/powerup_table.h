#pragma once

#include <vector>

#include "core/key_rules.h"
#include "core/record.h"
#include "engine/graphics.h"
#include "level/layers.h"

namespace vex {

class Battlefield;

/// What each key of a power-up's record that a file may set can hold, as in "properties.price".
KeyRules powerupKeyRules();

/// The prototypes of the fourteen power-ups: the built-in records with the configuration file merged over
/// them. While it lives, every picture and sound that a power-up or its help card may need stays loaded.
struct PowerupTable {
    PowerupTable(Battlefield& battlefield, const Layers& layers);

    /// In the panel's order, each with its class name as its `id`.
    std::vector<Record> powerups;
    int minPrice = 0;

private:
    std::vector<TextureRef> pictures;
};

}  // namespace vex
