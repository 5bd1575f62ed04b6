/*
 * Creates the named layers of a level in the scene and returns pointers to them.
 */
#include "level/layers.h"

#include "core/world/scene.h"

namespace vex {

Layers createLayers(Scene& scene) {
    const auto layer = [&scene](const char* name) { return &scene.CreateLayer({{"name", name}}); };
    // A braced list is evaluated in written order, so back is created first and hud last. The
    // designators must also keep the order of the fields in Layers.
    return {
        .back = layer("back"),
        .splash = layer("splash"),
        .underground_bugs = layer("underground_bugs"),
        .food = layer("food"),
        .bugs = layer("bugs"),
        .explosion = layer("explosion"),
        .frogs = layer("frogs"),
        .flytrails = layer("flytrails"),
        .flys = layer("flys"),
        .front = layer("front"),
        .shadow = layer("shadow"),
        .hud = layer("hud"),
    };
}

}  // namespace vex
