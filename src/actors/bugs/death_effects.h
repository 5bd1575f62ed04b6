#pragma once

#include <string_view>

#include "actors/battlefield.h"

namespace vex {

/// An animation that plays once, turned at random and in the record's `scale`, and then removes itself.
class OneShotEffect : public DefaultObject {
protected:
    OneShotEffect(Scene& scene, const Record& params, std::string_view sequence);
};

/// A blast, which catches what its body meets in its first two frames of play and then only shows.
///
/// Paused bugs have no bodies, so a pause holds the blast too, animation and all: one set off just before
/// the play stops catches its bugs when it goes on.
class BlastEffect : public OneShotEffect {
protected:
    BlastEffect(Scene& scene, const Record& params);

private:
    void onFrame(const FrameEvent&) final;
    void onPause() override { asSprite().pause(); }
    void onResume() override { asSprite().play(); }

    int framesPlayed = 0;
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
