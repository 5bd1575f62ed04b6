#pragma once

#include <vector>

#include "actors/powerups/powerup.h"
#include "core/world/states.h"

namespace vex {

/// Sits beside the food, facing outward, and eats the bugs in a fan ahead of it. When it is full it leaps
/// off the screen. The three kinds differ only in their records, and are one limit group.
class Frog : public Powerup {
public:
    static constexpr int limit = 4;
    static bool canUse(Battlefield& field) { return getCounter<Frog>(field) < limit; }

    static constexpr const char* tongueImage = "images_iphone/frog_tongue.png";

    /// A frog turns about a point this far behind the middle of its picture.
    static constexpr Vec2 pivot{-22, 0};

    Frog(Battlefield& field, const Record& config);
    ~Frog() override;

    int totalEatenBugs() const { return eatenInAll; }

    void onPause() override;
    void onResume() override;

    // All frogs share one looping sound.
    void onSoundOn();
    void onSoundOff();

private:
    struct State;
    struct Hunt;
    struct Eat;
    struct Chew;
    struct Jump;

    void onFrame(const FrameEvent& frame) override;
    void destroy() override;

    void addFan(const Record& pose);
    void hitTarget(Enemy& bug, bool leaving);
    Enemy* nearestPrey() const;
    bool isFull() const { return eatenInAll >= maxEatenBugs; }
    void animate(std::string_view sequence);

    /// One frame's turn toward the rest facing; false if the frog is there already.
    bool turnBack(float dt);

    const Seconds reloadtime;
    const Seconds chewTime;
    const float damage;
    const float rotationSpeed;
    const float largestTurn;
    const int maxEatenBugsToChew;
    const int maxEatenBugs;
    const float restRotation;
    const SoundRef sound;

    DisplayObject& tongue;
    Sprite& body;
    Sprite& leap;
    Handle<DefaultObject> fan;
    Handle<DefaultObject> detour;
    StateMachine<State> states;

    std::vector<Handle<Enemy>> targets;  // the bugs in the fan
    Handle<Enemy> target;
    Seconds timeToNextHunt;
    int eatenSinceChewing = 0;
    int eatenInAll = 0;
};

}  // namespace vex
