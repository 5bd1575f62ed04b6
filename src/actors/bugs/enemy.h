#pragma once

#include <optional>
#include <string_view>

#include "actors/battlefield.h"
#include "core/world/states.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/display/shapes.h"

namespace vex {

/// Chooses what a dying bug leaves behind, and how the statistics count the kill.
enum class DeathType { normal, frog, frozen, electric, burned, none };

/// What a blast does to a bug that it reaches.
struct Blast {
    Vec2 explosion;    ///< the impulse
    float damage = 0;  ///< dealt when the bug has come to rest
    bool fromPowerHit = false;
};

/// A round sensor the size of a bug.
BodyDef circleBody(std::uint16_t category, std::uint16_t mask);

/// What a plain tap does to a bug.
enum class TapEffect { none, hurts, reveals, stuns, downs, grabs, hatches };

/// The base of every bug. It turns and walks toward its target, bites the food once and vanishes, or dies
/// of taps and power-ups. A kill raises the level event `_enemyKilled`, and every removal `_enemyDead`.
///
/// Power-ups, blasts, shields and frogs act on a bug only through the messages below, which are safe in any
/// order and at any time. A bug that is dying or has bitten leaves whatever it is told.
class Enemy : public DefaultObject {
public:
    /// The most bugs that one bug lets out at one time.
    static constexpr int largestBrood = 50;
    /// The radius of a bug's body where its pawn gives none.
    static constexpr float standardRadius = 19;
    /// What every bug needs: its art walks, fast and slow.
    static inline const BugNeeds needs{};
    /// Wider than any swerve that a bug makes on purpose: a bug that walks out of it turns back to its
    /// target.
    static constexpr Rect roamingArea = contentArea.grown(120);

    Enemy(Battlefield& field, const Record& pawn);
    ~Enemy() override;

    // What a kill is worth, and what others note on a bug before they hurt or steer it.
    int score;
    int juice;
    DeathType deathType = DeathType::normal;
    bool killedByShield = false;
    bool waypointPassed = false;  ///< it has walked around a frog, and no frog turns it aside again

    // Steering.

    virtual void setTarget(Vec2 point);
    void updateTargetDirection() { steering = true; }

    /// Ends the zigzag of a kind that has one, so that a target given by a frog lasts.
    virtual void cancelTurns() {}

    // Harm.

    virtual void onDamage(float amount);
    virtual void catanaHit();
    void hit(const Blast& blast);
    void burn();

    /// Poison, in health per second. It adds up and never wears off.
    virtual void addDamageSpeed(float damageSpeed);

    /// A spray particle has begun to touch the bug or, without a `damageSpeed`, has ceased to.
    virtual void affectBySpray(DisplayObject& /*particle*/, std::optional<float> /*damageSpeed*/) {}

    // The power-ups that act on the whole field.

    virtual void freeze();
    void preUnfreeze();
    virtual void unfreeze();
    virtual void slowdown(bool on);

    /// The radar has started or ended.
    virtual void unmask() {}
    virtual void mask() {}

    /// One hold more or less. A paused bug with a hold ignores `onResume`; `freeze` and `burn` give one back.
    void stayOnPause(bool on);
    void onPause() override;
    void onResume() override;
    virtual void onSoundOn() {}
    virtual void onSoundOff() {}

    // Shields.

    /// Stops the bug until that shield releases it: toward a point, or else as it was walking.
    virtual void onShieldCollosion(const DefaultObject& shield);
    void onShieldDestroyed(const DefaultObject& shield, std::optional<Vec2> point = std::nullopt);

    // What those who act on a bug ask first.

    virtual bool canBeAttackedByFrog() const { return true; }
    virtual bool walksAroundFrogs() const { return true; }
    virtual bool immuneToInnerShield() const { return false; }
    virtual bool immuneToExplosion() const { return isDying(); }
    /// Too big to be merely pushed: the whole of a blast's reach hurts it.
    virtual bool hurtByOuterBlast() const { return false; }
    /// It carries the damage of one blast already, and further blasts pass it by.
    bool hasPendingDamage() const { return damageToApply != 0; }
    virtual bool includeIntoProgress() const { return true; }

    // What a player can see.

    float health() const { return healthLeft; }
    float damageSpeed() const { return poison; }
    float speedCoef() const { return speedFactor; }
    Vec2 target() const { return goal; }
    Vec2 velocity() const { return body.velocity(); }
    std::string_view sequence() const { return sprite.sequence(); }

    /// False while a ninja shows nothing but its footprints.
    virtual bool isShown() const { return true; }
    bool isFrozen() const;
    /// A finger that aims at its middle can reach it: on the screen, and with nothing but bugs in front.
    bool isWithinReach() const;
    /// Flying from a blast or a throw.
    bool isUnguided() const;
    bool isDying() const;
    bool isBiting() const;
    bool isLeaving() const;
    /// By a finger.
    bool isHeld() const { return body.hasTouchJoint(); }
    bool isStoppedByShield() const { return shield != nullptr; }
    bool isPaused() const { return paused; }

    /// What a tap would do right now, with no touch power-up about.
    TapEffect tapEffect() const;

protected:
    struct State;
    template <class Bug, class Base = State>
    struct StateOf;
    struct Hit;
    struct Dead;
    struct Unguided;
    struct Frozen;

    static constexpr float tapDamage = 100;
    static constexpr int defaultScore = 10;
    static constexpr int defaultJuice = 1;

    Enemy(Battlefield& field, const Record& pawn, const BodyDef& bodyDef);

    // The behaviour of the default state, for a kind to replace.

    /// One frame of `dt` seconds: poison, then steering.
    virtual void walk(float dt);
    /// A touch that neither the blade nor a power-hit has claimed. Passes its beginning on as a tap.
    virtual bool onFinger(const TouchEvent& touch);
    virtual void onTap(Vec2 point);
    virtual TapEffect plainTapEffect() const { return TapEffect::hurts; }
    virtual void onCollision(const Collision& collision);

    // Turning points of a bug's life.

    /// Enters `Dead`.
    virtual void kill();
    /// The kill itself, a frame later: the event, what the bug leaves behind, and its removal.
    virtual void die();
    virtual void leaveRemains();
    virtual void leaveAfterBite();
    /// Takes up its own ways again after a thaw or a flight.
    virtual void carryOn() { gotoDefault(); }
    virtual void onFlightEnd() {}
    virtual bool diesOffScreen() const { return true; }
    /// It has walked far off the screen without meeting what it was sent to.
    virtual void onStrayed() { setTarget(foodPoint); }
    /// A finger that holds the bug loses it.
    virtual void releaseGrip() {}
    void destroy() override;

    // Tools.

    template <class S, class Bug>
    void gotoState(Bug& self) {
        if (!isLeaving()) states.gotoState<S>(self);
    }
    void gotoDefault();

    void setDirection(float degrees);
    void face(float degrees);
    /// From the heading to the target: -180 to 180 degrees.
    float angleToTarget() const;
    void takePoison(float dt);
    void giveBackHold();
    /// Squashed or eaten: the deaths that set off what a bug carries.
    bool diedPlainly() const { return deathType == DeathType::normal || deathType == DeathType::frog; }
    /// The way that a blow at this point of the screen spins the bug: 1 clockwise, -1 against the clock.
    float spinFrom(Vec2 point) const;

    /// Starts a sequence; a paused bug shows its first frame until it resumes.
    void animate(std::string_view name);
    void animateWalk();
    /// Swaps one of the two sequences for the other, as the speed factor asks, without a jump.
    void matchPace(std::string_view normal, std::string_view slow);
    /// A picture over the whole sprite, in front of everything else.
    Image& addOverlay(std::string_view file);
    void showPoison(bool show);
    /// Plays the sound that the pawn has under this key, if any.
    void playSound(std::string_view key);

    /// Brings another bug into the world at this one's speed factor. Null if the pawn is none.
    Enemy* release(Record pawn, Vec2 at, float heading);

    Battlefield& field;
    const Record properties;
    const Vec2 foodPoint;
    Sprite& sprite;
    DisplayObject& touchArea;
    Body& body;
    StateMachine<State> states;

    float speed;
    float rotationSpeed;
    Vec2 direction;
    bool steering = true;  ///< false once the bug heads straight for its target

private:
    void onFrame(const FrameEvent& frame) final;
    bool answerTouch(const TouchEvent& touch);
    void steer(float dt);
    void applyPendingDamage();
    void showEffect(std::string_view key);

    const Vec2 bodySize;
    Vec2 goal;
    float healthLeft;
    float speedFactor;
    float turned = 0;  // degrees, since it last headed straight for its target
    float poison = 0;
    float damageToApply = 0;
    Image* poisonImage = nullptr;
    const DefaultObject* shield = nullptr;
    Vec2 velocityAtShield;
    int holds = 0;
    bool paused = false;
};

}  // namespace vex
