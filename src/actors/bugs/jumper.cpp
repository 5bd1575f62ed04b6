#include "actors/bugs/jumper.h"

#include "actors/bugs/enemy_states.h"
#include "actors/food.h"

namespace vex {
namespace {

constexpr Millis leapTime = 300ms;
constexpr float negligibleAngle = 0.001f;

}  // namespace

struct Jumper::Jump : StateOf<Jumper> {
    using StateOf::StateOf;

    void enter(const State&) override {
        landing = bug.target();
        landingTime = bug.game.engine.now() + leapTime;
        leap = bug.displayObject.tweenTo({.time = leapTime, .x = landing.x, .y = landing.y});
        bug.animate("jump");
        bug.playSound("jumpSound");
    }

    void exit(const State&) override { leap.cancel(); }

    void onSequenceEnd() override {
        // In a long frame the sequence ends before the tween has had its turn.
        if (bug.game.engine.now() >= landingTime) bug.displayObject.position = landing;
        bug.carryOn();
    }

    void onFrame(float) override {}
    void onTap(Vec2) override {}
    TapEffect tapEffect() const override { return TapEffect::none; }
    bool standsStill() const override { return true; }

    Vec2 landing;
    Millis landingTime{};
    Subscription leap;
};

struct Jumper::Rotate : StateOf<Jumper> {
    using StateOf::StateOf;

    void enter(const State&) override {
        bug.animate("rotate");
        if (bug.targetsLeft <= 0) return bug.setTarget(bug.nextLanding());
        --bug.targetsLeft;
        const int least = bug.properties.integer("minAngle", 30);
        const int most = bug.properties.integer("maxAngle", 30);
        bug.setTarget(bug.orbit.hop(bug.game.engine.random, least, most).point);
    }

    void onFrame(float dt) override {
        if (bug.isStoppedByShield()) return;
        bug.takePoison(dt);
        const float angle = bug.angleToTarget();
        const float step = bug.rotationSpeed * dt * bug.speedCoef();
        bug.face(bug.rotation() + std::clamp(angle, -step, step));
        if (std::abs(angle) <= std::max(step, negligibleAngle)) bug.gotoState<Jump>(bug);
    }

    bool standsStill() const override { return true; }
};

Jumper::Jumper(Battlefield& field, const Record& pawn)
    : Enemy(field, pawn),
      rotationDuration(properties.number("rotationDuration", 0.5f)),
      targetsLeft(
          game.engine.random.between(properties.integer("minJumps", 4), properties.integer("maxJumps", 6))),
      orbit{foodPoint, contentSize / 2, toRadians(utils::vec2deg(position() - foodPoint))} {
    face(utils::vec2deg(foodPoint - position()));
    carryOn();
}

void Jumper::setTarget(Vec2 point) {
    Enemy::setTarget(point);
    // Every turn takes the same time, also one to a target that a frog or a shield has given.
    setDirection(rotation());
    rotationSpeed = std::abs(angleToTarget()) / rotationDuration;
    if (rotationSpeed < negligibleAngle) rotationSpeed = 360;
}

Vec2 Jumper::nextLanding() {
    // A target beside the dish, where a small body has landed and bitten nothing, would hold the jumper
    // hopping on the spot for good. One hop there gives the bite of the landing its frame; then it leaps into
    // the food.
    const bool landedBeside = (position() - foodPoint).lengthSquared() < 0.25f;
    if (!landedBeside || !field.food) {
        hoppedOnTheSpot = false;
        return foodPoint;
    }
    return std::exchange(hoppedOnTheSpot, true) ? field.food->middle() : foodPoint;
}

void Jumper::onShieldCollosion(const DefaultObject& shield) {
    Enemy::onShieldCollosion(shield);
    if (states.is<Jump>()) carryOn();
}

void Jumper::carryOn() {
    gotoState<Rotate>(*this);
}

}  // namespace vex
