#pragma once

#include "core/world/default_object.h"

namespace vex {

/// A mark on the ground that fades away and removes itself.
class FadingMark : public DefaultObject {
protected:
    using DefaultObject::DefaultObject;

    void fadeOut(Millis time, Easing easing);

    /// Turns the mark at random, gives it the record's `scale` and fades it over `disapearDuration`.
    void scatter(const Record& params, float defaultScale, Easing easing);
};

/// What a squashed bug leaves, in a slightly random size.
class Splash : public FadingMark {
public:
    Splash(Scene& scene, const Record& params);
};

/// The scorch of a blast.
class Crater : public FadingMark {
public:
    Crater(Scene& scene, const Record& params);
};

/// The charred outline of a bug, lying as the bug stood.
class BurnSplash : public FadingMark {
public:
    BurnSplash(Scene& scene, const Record& params);
};

/// The streak behind a darting fly. It turns about its left end and is shown again and again.
class Trail : public DefaultObject {
public:
    Trail(Scene& scene, const Record& params);

    void show(Vec2 at, float angle, float xScale);
};

}  // namespace vex
