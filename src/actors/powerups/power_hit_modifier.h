#pragma once

#include <optional>

#include "actors/powerups/powerup.h"

namespace vex {

/// The base and limit group of the power-ups that change what the player's finger does. While the scene
/// runs, they get every touch that nothing on the screen has handled.
class PowerHitModifier : public Powerup {
public:
    static constexpr int limit = 1;
    static bool canUse(Battlefield& field) { return getCounter<PowerHitModifier>(field) < limit; }

    void onPause() override;
    void onResume() override;

protected:
    PowerHitModifier(Battlefield& field, const Record& config);

    /// Returns true if the touch is to go no further.
    virtual bool onTouch(const TouchEvent& touch) = 0;

    /// Keeps to one finger: other fingers' touches are held back until `onFingerGone`.
    void follow(TouchId id);
    bool followsFinger() const { return finger.has_value(); }

    /// The followed finger has lifted, or the scene has been paused.
    virtual void onFingerGone() {}

private:
    void listenToTouches();
    void letGo();

    Subscription touches;
    Subscription fingerWatch;
    std::optional<TouchId> finger;
};

}  // namespace vex
