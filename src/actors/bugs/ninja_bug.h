#pragma once

#include "actors/bugs/enemy.h"

namespace vex {

/// Walks unseen but for its footprints. A tap, poison or the nearness of the food shows it for good; the
/// radar shows it faintly while it runs.
class NinjaBug : public Enemy {
public:
    // It leaves tracks.
    static inline const BugNeeds needs{.keys = {"properties.leftTrackImage", "properties.rightTrackImage"}};

    NinjaBug(Battlefield& field, const Record& pawn);

    void catanaHit() override;
    void addDamageSpeed(float damageSpeed) override;
    void unmask() override;
    void mask() override;
    bool canBeAttackedByFrog() const override { return !isHidden(); }
    bool isShown() const override { return isFrozen() || (!isHidden() && sprite.alpha > 0); }

private:
    void walk(float dt) override;
    void onTap(Vec2 point) override;
    TapEffect plainTapEffect() const override { return isHidden() ? TapEffect::reveals : TapEffect::hurts; }

    bool isHidden() const { return !sprite.isVisible; }
    void hide();
    void reveal(Millis time);
    void layFootprint();

    const float trackDelay;
    const float trackOffset;
    const int trackDispersion;
    const float developDistance;
    float trackTimeLeft = 0;
    bool leftFoot = true;
    bool revealed = false;  // for good
};

}  // namespace vex
