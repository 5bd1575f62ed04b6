#pragma once

#include <string_view>

#include "actors/battlefield.h"

namespace vex {

/// An animation that plays once, turned at random and in the record's `scale`, and then removes itself.
class OneShotEffect : public DefaultObject {
protected:
    OneShotEffect(Scene& scene, const Record& params, std::string_view sequence);
};

/// The shards of a frozen bug.
class IceExplosion : public OneShotEffect {
public:
    IceExplosion(Scene& scene, const Record& params) : OneShotEffect(scene, params, "explode") {}
};

/// Flames or sparks over a dying bug, with one of the record's `sounds`.
class HitEffect : public OneShotEffect {
public:
    HitEffect(Scene& scene, const Record& params);
};

}  // namespace vex
