#pragma once

#include "actors/powerups/powerup.h"

namespace vex {

/// An animation over the whole battlefield that plays once and ends in a white flash.
class OpeningEffect : public DefaultObject {
protected:
    OpeningEffect(Scene& scene, const Record& params, float defaultScale);

private:
    void flash();
};

class FreezeEffect : public OpeningEffect {
public:
    FreezeEffect(Scene& scene, const Record& params) : OpeningEffect(scene, params, 3.5f) {}
};

class NapalmEffect : public OpeningEffect {
public:
    NapalmEffect(Scene& scene, const Record& params) : OpeningEffect(scene, params, 10.1f) {}
};

/// A power-up that strikes every bug at once, after the opening `effect` that starts when the panel closes.
/// The bugs are held until the strike, and the spawners until the power-up ends.
class AreaStrike : public Powerup {
public:
    void onResume() override;

protected:
    AreaStrike(Battlefield& field, const Record& config, Seconds delay);

    /// Must send every bug a message that takes its hold away.
    virtual void strike() = 0;

    void destroy() override;

private:
    TimerHandle strikeTimer;
    bool preEffectDone = false;
};

}  // namespace vex
