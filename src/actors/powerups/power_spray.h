#pragma once

#include "actors/powerups/power_hit_modifier.h"

namespace vex {

class Enemy;

/// Makes the finger leave clouds of poison, `limit` in all. With the last one it gives its slot back, and
/// it ends when that cloud does.
class PowerSpray : public PowerHitModifier {
public:
    PowerSpray(Battlefield& field, const Record& config);

private:
    bool onTouch(const TouchEvent& touch) override;
    void onFingerGone() override;
    void onFrame(const FrameEvent& frame) override;
    void destroy() override;

    void emit();
    void silence();

    const float particleLimit;  // at or below 0, the spray is gone at the first frame
    const Seconds partLifeTime;
    const Seconds emissionDelay;

    Seconds nextEmissionAfter{};
    int emitted = 0;
    Vec2 nozzle;
    Channel soundChannel = noChannel;
};

/// One cloud. Every bug that it touches loses `damageSpeed` health a second for the rest of its life.
class SprayParticle : public DefaultObject {
public:
    /// Its record is the spray's `properties`, with the cloud's picture and place.
    SprayParticle(Scene& scene, const Record& params);

private:
    void onContact(Enemy& bug, bool began);
    void destroy() override;

    const float damageSpeed;
};

}  // namespace vex
