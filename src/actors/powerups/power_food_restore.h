#pragma once

#include "actors/food.h"
#include "actors/powerups/powerup.h"

namespace vex {

/// Makes the food whole again, and is gone a frame later.
class PowerFoodRestore : public Powerup {
public:
    static bool canUse(Battlefield& field) {
        return field.food && field.food->health() < field.food->maxHealth;
    }

    PowerFoodRestore(Battlefield& field, const Record& config) : Powerup(field, config) {
        scene.apply<Food>(&Food::restore);
        playOwnSound();
        listenToFrames(true);
    }

private:
    void onFrame(const FrameEvent&) override { removeSelf(); }
};

}  // namespace vex
