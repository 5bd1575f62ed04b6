/*
 * The queen is steered by targets: first the two posts of a path picked for her entry edge, then a
 * point across the screen. The posts call NextWayPoint when she touches them, and walk lays eggs
 * on a timer and removes her once she is out of bounds. Taps only switch her to a stunned state,
 * and a plain death scatters some of the eggs she has left.
 */
#include "actors/bugs/queen_bug.h"

#include "actors/bugs/enemy_states.h"
#include "actors/bugs/queen_way_point.h"

namespace vex {
namespace {

// Two ways for each edge of the screen, clockwise from the top.
constexpr std::array<int, 2> paths[4][2] = {
    {{1, 2}, {4, 3}}, {{1, 4}, {2, 3}}, {{2, 1}, {3, 4}}, {{3, 2}, {4, 1}}};

constexpr float exitReach = 30;
constexpr float farAway = 2000;

}  // namespace

// Stops her for tapHitDuration seconds. Further taps do nothing until it ends, so quick tapping
// cannot prolong the stun.
struct QueenBug::TapHit : StateOf<QueenBug> {
    using StateOf::StateOf;

    void enter(const State&) override {
        bug.body.setVelocity({});
        bug.updateTargetDirection();
        bug.animate("hit");
        timeLeft = bug.properties.number("tapHitDuration");
        bug.playSound("squirtSound");
    }

    void exit(const State&) override { bug.animateWalk(); }

    void onFrame(float dt) override {
        if ((timeLeft -= dt) <= 0) bug.gotoDefault();
    }

    void onTap(Vec2) override {}
    TapEffect tapEffect() const override { return TapEffect::none; }
    bool standsStill() const override { return true; }

    float timeLeft = 0;
};

// The destination mirrors her entry point through the food: with food at (200, 300) and an entry
// at (50, 0), she leaves towards (350, 600). The bounds reach two sprite sizes past each side of
// the screen, so that she is well out of sight before she is removed.
QueenBug::QueenBug(Battlefield& field, const Record& pawn)
    : Enemy(field, pawn),
      spawnLimit(properties.integer("spawnLimit", 10)),
      spawnDelay(properties.number("spawnDelay", 0.5f)),
      bounds(Rect::centered(contentSize + sprite.boundsInParent().size() * 4, contentCenter)),
      destination(foodPoint * 2 - position()),
      path(game.engine.random.pick(paths[properties.integer("sector", 1) - 1])),
      nextEggAfter(spawnDelay) {
    setTarget(QueenWayPoint::positionOf(cWaypoint()));
    face(utils::vec2deg(target() - position()));
}

void QueenBug::NextWayPoint() {
    // After the second post leg is 2, past the end of the path, so cWaypoint gives 0 and she heads
    // for her exit.
    ++leg;
    setTarget(cWaypoint() != 0 ? QueenWayPoint::positionOf(cWaypoint()) : destination);
}

void QueenBug::walk(float dt) {
    // From here on she aims far beyond her exit, or a stun or a slow-down past it would turn her back.
    if (target() == destination && (destination - position()).length() < exitReach) {
        setTarget(position() + direction * farAway);
    }
    Enemy::walk(dt);

    // A limit of 0 lets her lay without end.
    if (nextEggAfter <= 0 && (spawnLimit == 0 || eggsLaid < spawnLimit)) {
        nextEggAfter = spawnDelay;
        layEgg();
    } else {
        nextEggAfter -= dt * speedCoef();
    }
    if (!isLeaving() && !bounds.contains(position())) removeSelf();
}

void QueenBug::layEgg() {
    // Counted before the egg is placed, so an egg that could not be released still uses up the
    // limit.
    ++eggsLaid;
    Enemy* egg = placeEgg(position(), game.engine.random.between(1, 360));
    if (!egg) return;

    // The egg starts under her at 0.3 of its size, slides out behind her while growing to 0.7, and
    // then swells to full size where it rests.
    const Vec2 rest = position() - direction * properties.number("eggBornOffset", 100);
    DisplayObject& shell = egg->displayObject;
    const auto swell = [&shell] {
        shell.tweenTo({.time = 500ms, .easing = ease::inQuad, .xScale = 1, .yScale = 1});
    };
    shell.setScale(0.3f);
    shell.tweenTo({.time = 500ms,
                   .easing = ease::inQuad,
                   .x = rest.x,
                   .y = rest.y,
                   .xScale = 0.7f,
                   .yScale = 0.7f,
                   .onComplete = swell});
    playSound("plantSound");
}

Enemy* QueenBug::placeEgg(Vec2 at, float heading) {
    Enemy* egg = release(properties.record("egg"), at, heading);
    if (egg) egg->displayObject.toBack();
    return egg;
}

bool QueenBug::onFinger(const TouchEvent& touch) {
    Enemy::onFinger(touch);
    return true;  // every touch on her is hers
}

void QueenBug::onTap(Vec2) {
    gotoState<TapHit>(*this);
}

void QueenBug::addDamageSpeed(float damageSpeed) {
    // With the default of 0.2, poison of 10 slows and harms her as 2 would.
    Enemy::addDamageSpeed(damageSpeed * properties.number("poisonAssimilation", 0.2f));
}

void QueenBug::die() {
    // With a limit of 10 and 7 eggs laid, 3 are left, which is below the default cap of 5; they
    // land in a ring 120 degrees apart.
    const int count = std::min(spawnLimit - eggsLaid, properties.integer("dieSpawnLimit", 5));
    if (count > 0 && diedPlainly() && !field.powerhitActive) {
        const float radius = properties.number("dieSpawnRadius", 30);
        const int first = game.engine.random.between(1, 360);
        for (int i = 0; i < count; ++i) {
            const Vec2 at = position() + utils::deg2vec(first + i * 360.0f / count) * radius;
            placeEgg(at, at.x + at.y);
        }
    }
    Enemy::die();
}

}  // namespace vex
