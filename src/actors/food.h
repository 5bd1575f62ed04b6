#pragma once

#include <vector>

#include "actors/battlefield.h"

namespace vex {

/// One stage of the eaten food: its picture, and the outline that bugs bite into.
class Foodpart : public DefaultObject {
public:
    Foodpart(Food& food, const std::vector<Vec2>& outline, const Record& params);

    void hit(float amount);

private:
    friend class Food;

    /// The mean of the outline's corners, from the stage's position: within any outline that bulges nowhere
    /// inward.
    const Vec2 middle;

    /// Shows or hides the stage at once, ending any fade.
    void setShown(bool shown);
    void setBitable(bool bitable) { displayObject.body()->setActive(bitable); }

    Handle<Food> mainObject;
    Subscription fade;
};

/// The dish in the middle of the field, named by the record's `dataset`; it makes itself the battlefield's
/// `food`. Bites are gathered and applied once a frame, which raises the level event `_foodHit`.
class Food : public DefaultObject {
public:
    Food(Battlefield& field, const Record& params);

    float health() const { return healthLeft; }
    const float maxHealth;

    /// The stage on show, from 1, the empty plate, to the number of stages, the whole dish.
    int currentImg() const { return stage; }

    /// A point within the outline that bugs bite into now.
    Vec2 middle() const;

    void hit(float amount);

    /// A shield covers the food, or has gone.
    void deactivate() { setCovered(true); }
    void activate() { setCovered(false); }
    bool isActive() const { return !covered; }

    /// Makes the dish whole again and raises `_foodRestore`.
    void restore();

private:
    void onFrame(const FrameEvent&) override;
    void destroy() override;
    void setCovered(bool on);
    int stageCount() const { return static_cast<int>(parts.size()); }
    Foodpart& part(int ofStage) const { return *parts[ofStage - 1]; }

    std::vector<Handle<Foodpart>> parts;
    float healthLeft;
    float damage = 0;
    int stage = 0;
    bool covered = false;
};

}  // namespace vex
