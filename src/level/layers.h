#pragma once

namespace vex {

class Layer;
class Scene;

/// The layers of a level, from the ground up. The scene owns them.
struct Layers {
    Layer* back = nullptr;
    Layer* splash = nullptr;
    Layer* underground_bugs = nullptr;
    Layer* food = nullptr;
    Layer* bugs = nullptr;
    Layer* explosion = nullptr;
    Layer* frogs = nullptr;
    Layer* flytrails = nullptr;
    Layer* flys = nullptr;
    Layer* front = nullptr;
    Layer* shadow = nullptr;
    Layer* hud = nullptr;
};

Layers createLayers(Scene& scene);

}  // namespace vex
