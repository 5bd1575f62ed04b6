/*
 * Runs each frog as a small state machine fed once a frame: idle picks a bug, Hunt turns to it,
 * Eat shoots the tongue and does the damage, then Chew or idle follows, until a full frog jumps
 * away. A fan-shaped sensor updates `targets` and `target` independently of the states, so a state
 * can find its prey gone from one frame to the next. Rotation, reload time and the eating counts
 * belong to the frog and outlive a state. The sound channel is kept on the battlefield, where the
 * frogs share it.
 */
#include "actors/powerups/frog.h"

#include "actors/bugs/enemy.h"
#include "actors/powerups/bug_contacts.h"
#include "actors/powerups/frog_detour.h"
#include "core/utils.h"

namespace vex {
namespace {

constexpr Vec2 tongueSize{50, 13};
constexpr Vec2 tongueRoot{-20, 0};
constexpr Vec2 mouth{17, 0};
// A scale of 0.01 leaves half a unit of the 50-unit tongue, so its width is never scaled to zero.
constexpr float tongueDrawnIn = 0.01f;
constexpr Millis tongueTime = 100ms;

constexpr float leapLength = 350;
constexpr Millis leapTime = 1000ms;

/// The sheets show a frog facing up.
Sprite& addSprite(Group& group, SpriteSetRef set) {
    Sprite& sprite = group.add<Sprite>(std::move(set));
    sprite.rotation = 90;
    return sprite;
}

}  // namespace

/// Idle: the frog reloads, turns back to its rest facing and looks out for a bug.
struct Frog::State {
    explicit State(Frog& frog) : frog(frog) {}
    virtual ~State() = default;

    virtual void enter(const State& /*previous*/) {}
    virtual void exit(const State& /*next*/) {}
    virtual void onFrame(float dt);

    Frog& frog;
};

struct Frog::Chew : State {
    using State::State;

    void enter(const State&) override {
        // Only the count since the last chewing starts over; `eatenInAll` goes on toward isFull().
        // The reload clock runs in the idle state alone, so chewing time comes on top of it.
        frog.eatenSinceChewing = 0;
        frog.animate("eat");
        frog.setTimeout(frog.chewTime, [this] { frog.states.gotoDefault(); });
    }
    void onFrame(float dt) override { frog.turnBack(dt); }
    void exit(const State&) override { frog.animate("idle"); }
};

/// The tongue flies out and back; only then is the bug hurt.
struct Frog::Eat : State {
    using State::State;

    void enter(const State&) override {
        // For a bug 117 away the scale is (117 - 17) / 50 = 2. A bug nearer than the mouth would
        // give a negative scale, hence the lower bound. `target` is used unchecked because Hunt,
        // which leads here, turns back to idle when it is empty.
        const float reach = (frog.target->position() - frog.position()).length() - mouth.x;
        moveTongue(std::max(reach / tongueSize.x, tongueDrawnIn), ease::outExpo,
                   [this] { moveTongue(tongueDrawnIn, ease::inExpo, [this] { swallow(); }); });
    }
    // Holds the facing still while the tongue is out; the inherited version would turn the frog
    // back.
    void onFrame(float) override {}

    void moveTongue(float length, Easing easing, std::function<void()> then) {
        frog.tongue.tweenTo(
            {.time = tongueTime, .easing = easing, .xScale = length, .onComplete = std::move(then)});
    }

    void swallow() {
        // The bug may have died or left the fan during the tongue's flight, so it is looked up
        // again, and a miss raises neither count. `deathType` is set first because the damage may
        // kill. The counts go up by one a bite, even if the bug survives it.
        if (Enemy* bug = frog.target.get(); bug && bug->canBeAttackedByFrog()) {
            bug->deathType = DeathType::frog;
            bug->onDamage(frog.damage);
            ++frog.eatenSinceChewing;
            ++frog.eatenInAll;
        }
        // A frog that has just become full still chews once; the idle state then sends it off.
        if (frog.eatenSinceChewing >= frog.maxEatenBugsToChew || frog.isFull()) {
            frog.states.gotoState<Chew>(frog);
        } else {
            frog.states.gotoDefault();
        }
    }
};

/// Turning toward the target, as far as the frog can.
struct Frog::Hunt : State {
    using State::State;

    void onFrame(float dt) override {
        if (!frog.target) return frog.states.gotoDefault();
        const Vec2 facing = utils::deg2vec(frog.rotation());
        const Vec2 way = frog.target->position() - frog.position();
        // The signed angle lies between -180 and 180 degrees, so the frog turns the shorter way
        // round.
        const float angle = toDegrees(std::atan2(facing.cross(way), facing.dot(way)));
        const float step = frog.rotationSpeed * dt;
        const float turned = frog.rotation() + std::copysign(step, angle);

        // The frog strikes once the rest of the turn is less than a step, or when another step
        // would pass its limit. With a rest facing of 90, a limit of 60 and a step of 2, a frog at
        // 149 would reach 151, which is 61 off, so it strikes from 149.
        if (step > std::abs(angle) || std::abs(turned - frog.restRotation) > frog.largestTurn) {
            frog.states.gotoState<Eat>(frog);
        } else {
            frog.displayObject.rotation = turned;
        }
    }
};

struct Frog::Jump : State {
    using State::State;

    void enter(const State&) override {
        frog.tongue.isVisible = false;
        frog.body.isVisible = false;
        frog.leap.isVisible = true;
        frog.leap.play("jump");
        const Vec2 landing = frog.position() + utils::deg2vec(frog.rotation()) * leapLength;
        frog.displayObject.tweenTo(
            {.time = leapTime, .x = landing.x, .y = landing.y, .onComplete = [this] { frog.removeSelf(); }});
    }
    // The inherited version would enter Jump again every frame, since the frog is still full.
    void onFrame(float) override {}
};

// The clock runs on below zero while there is no prey, so the next bug to come is hunted at once.
// turnBack() must stay the left operand: it has to turn hungry frogs too, and a full one leaps
// only when it has reached its rest facing.
void Frog::State::onFrame(float dt) {
    frog.timeToNextHunt -= Seconds{dt};
    if (Enemy* prey = !frog.isFull() && frog.timeToNextHunt <= 0s ? frog.nearestPrey() : nullptr) {
        frog.target = *prey;
        frog.timeToNextHunt = frog.reloadtime;
        frog.states.gotoState<Hunt>(frog);
    } else if (!frog.turnBack(dt) && frog.isFull()) {
        frog.states.gotoState<Jump>(frog);
    }
}

// The initializers run in the order of the members in the header: `timeToNextHunt` needs
// `reloadtime`, and the children are added as tongue, body, leap. `largestTurn` is half the
// detection angle, so 120 allows 60 to either side.
Frog::Frog(Battlefield& field, const Record& config)
    : Powerup(field, config.without("spriteSet")),
      reloadtime(properties.number("reloadtime")),
      chewTime(properties.number("chewTime")),
      damage(properties.number("damage")),
      rotationSpeed(properties.number("rotationSpeed")),
      largestTurn(properties.number("enemyDetectionAngle") / 2),
      maxEatenBugsToChew(properties.integer("maxEatenBugsToChew")),
      maxEatenBugs(properties.integer("maxEatenBugs")),
      restRotation(rotation()),
      sound(config.handle<SoundRef>("sound")),
      tongue(asGroup().addAt<Image>(mouth, tongueImage, tongueSize)),
      body(addSprite(asGroup(), config.handle<SpriteSetRef>("spriteSet"))),
      leap(addSprite(asGroup(), config.handle<SpriteSetRef>("jumpSpriteSet"))),
      states(*this),
      timeToNextHunt(reloadtime) {
    displayObject.reference = pivot;
    tongue.reference = tongueRoot;
    tongue.scale.x = tongueDrawnIn;
    leap.isVisible = false;
    animate("idle");

    // The sensors are objects of their own, as they neither turn nor leap with the frog.
    const Record pose{{"x", position().x}, {"y", position().y}, {"rotation", restRotation}};
    detour = scene.create<FrogDetour>(properties.with(pose), field);
    addFan(pose);

    listenToFrames(true);
    onSoundOn();
}

// Defined here because the header only declares State, while `states` needs the whole type.
Frog::~Frog() = default;

void Frog::addFan(const Record& pose) {
    // The fan is a polygon of the frog's own place and five points on the arc. For a `largestTurn`
    // of 60 these lie at -60, -30, 0, 30 and 60 degrees; midway between two of them the straight
    // edge reaches about 97% of the radius.
    const float radius = properties.number("enemyDetectionRadius");
    std::vector<Vec2> corners{{0, 0}};
    for (const float share : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
        corners.push_back(utils::deg2vec(share * largestTurn) * radius);

    // Unlike the other sensors, the fan does lose sight of paused bugs: a frog leaves them alone.
    fan = scene.CreateObject(pose);
    fan->displayObject.addBody({.type = BodyType::kinematic, .fixtures = {bugSensor(std::move(corners))}})
        .onCollision = [this](const Collision& collision) {
        if (auto* bug = ownerOf<Enemy>(collision.other)) hitTarget(*bug, !collision.began);
    };
}

void Frog::hitTarget(Enemy& bug, bool leaving) {
    // Erasing first on both paths keeps a bug from being listed twice and clears out dead handles.
    // When the current target leaves, `target` is emptied too, which ends a hunt and makes a
    // flying tongue miss.
    std::erase_if(targets, [&bug](const Handle<Enemy>& other) { return !other || other == &bug; });
    if (!leaving) {
        targets.emplace_back(bug);
    } else if (target == &bug) {
        target = {};
    }
}

// Null if no bug in the fan can be eaten; of two equally near, the one listed first wins. Squared
// lengths are enough for comparing.
Enemy* Frog::nearestPrey() const {
    const auto distanceTo = [this](const Enemy& bug) {
        return (bug.position() - position()).lengthSquared();
    };
    Enemy* nearest = nullptr;
    for (const Handle<Enemy>& bug : targets) {
        if (!bug || !bug->canBeAttackedByFrog()) continue;
        if (!nearest || distanceTo(*bug) < distanceTo(*nearest)) nearest = bug.get();
    }
    return nearest;
}

void Frog::onFrame(const FrameEvent& frame) {
    states->onFrame(static_cast<float>(frame.lastFrameTime.count()));
}

// With a step of 2, a frog 5 off goes to 3, then 1, then exactly to rest, and only that last call
// gives false. The plain difference needs no wrapping, as Hunt keeps the rotation within
// `largestTurn` of rest.
bool Frog::turnBack(float dt) {
    const float off = rotation() - restRotation;
    const float step = rotationSpeed * dt;
    const bool isFarOff = std::abs(off) > step;
    displayObject.rotation = isFarOff ? rotation() - std::copysign(step, off) : restRotation;
    return isFarOff;
}

// During a pause the sequence is only made ready; onResume() plays it.
void Frog::animate(std::string_view sequence) {
    body.prepare(sequence);
    if (!scene.isPaused()) body.play();
}

void Frog::onPause() {
    listenToFrames(false);
    body.pause();
    game.engine.audio.pause(field.frogChannel);
}

void Frog::onResume() {
    listenToFrames(true);
    body.play();
    game.engine.audio.resume(field.frogChannel);
}

void Frog::onSoundOn() {
    // A channel that is already set means another frog has started the loop.
    if (field.frogChannel != noChannel) return;
    field.frogChannel = game.playSound(sound, {.loops = loopForever});
    if (scene.isPaused()) game.engine.audio.pause(field.frogChannel);
}

void Frog::onSoundOff() {
    // Resetting the channel lets a later onSoundOn() start the loop again.
    game.engine.audio.stop(std::exchange(field.frogChannel, noChannel));
}

void Frog::destroy() {
    // The sensors are not children of the frog, and the fan's callback points back to it, so they
    // must go when it goes.
    for (const Handle<DefaultObject>& sensor : {fan, detour}) {
        if (sensor) sensor->removeSelf();
    }
    // The loop plays on as long as the counter still finds a frog.
    if (getCounter<Frog>(scene) == 0) onSoundOff();
    Powerup::destroy();
}

}  // namespace vex
