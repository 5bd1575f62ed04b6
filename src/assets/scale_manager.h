#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace vex {

/// Which of the two art sets is in use. It is decided once, from the size of the screen at launch.
class ScaleManager {
public:
    explicit ScaleManager(float pixelsPerUnit) : realScale(std::max(pixelsPerUnit, 1.0f)) {}

    /// 1, or 2 on the "@2x" set.
    int GetGlobalScale() const { return realScale > 1 ? 2 : 1; }
    float GetRealGlobalScale() const { return realScale; }
    std::string GetGlobalScaleSuffix() const { return realScale > 1 ? "@2x" : ""; }

    /// Content units to a pixel of a sprite sheet.
    float GetContentScale() const { return 1.0f / GetGlobalScale(); }

    float GetFoodScale() const { return realScale > 1 ? 0.85f : 1; }
    static constexpr float GetFoodPhysicBodyScale() { return 0.41f; }
    static constexpr Vec2 GetNinjaTrackDimensions() { return {6, 6}; }

private:
    float realScale;
};

}  // namespace vex
