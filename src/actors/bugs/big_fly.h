#pragma once

#include "actors/bugs/countdown.h"
#include "actors/bugs/enemy.h"
#include "actors/bugs/roaming.h"

namespace vex {

/// Spirals in for a while and then flies straight at the food. All that are in the air share one buzz.
class BigFly : public Enemy {
public:
    BigFly(Battlefield& field, const Record& pawn);

    void freeze() override;
    void unfreeze() override;
    void slowdown(bool on) override;
    void onPause() override;
    void onResume() override;
    void onSoundOn() override;
    void onSoundOff() override;
    bool walksAroundFrogs() const override { return false; }

protected:
    void destroy() override;
    virtual void endSpiral() { gotoDefault(); }
    bool isSpiralling() const;

    /// The last one to leave the air ends the buzz.
    void leaveTheAir();

private:
    struct Fly;

    void buzz();
    void updateBuzz();
    void stopBuzz();

    const int sense;
    const float circularSpeed;  // radians a second
    Orbit orbit;
    Countdown spiralTime;
    bool inTheAir = true;
};

}  // namespace vex
