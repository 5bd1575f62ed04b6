/*
 * Gives every bug its walking, harm, death and pausing. Frames, taps, blasts and frost go through
 * the current state, whose default leads back to `walk`, while `goal`, `direction` and `steering`
 * decide the velocity given to the body. Damage lowers the health until `kill` enters the dying
 * state, and `die` then leaves remains by `deathType` and removes the bug. The battlefield's
 * counter goes up in the constructor and down in `destroy`, so overrides of `destroy` must call
 * their base.
 */
#include "actors/bugs/enemy.h"

#include "actors/bugs/enemy_states.h"
#include "actors/food.h"

namespace vex {
namespace {

constexpr float bladeDamage = 5555;
constexpr float slowedFactor = 0.5f;
constexpr float splashSize = 64;

// The most by which a bug may walk askew; only a stalled frame leaves it with more.
constexpr float largestSkew = 10;

// A body described by the pawn replaces the standard one entirely.
BodyDef bodyOf(const Record& pawn, BodyDef standard) {
    return pawn.has("physicBody") ? readBodyDef(pawn.record("physicBody")) : std::move(standard);
}

Sprite& addSprite(Group& group, const Record& pawn) {
    Sprite& sprite = group.add<Sprite>(pawn.handle<SpriteSetRef>("spriteSet"));
    sprite.prepare("walk");  // before it is measured: a shared sheet may begin with another kind
    if (pawn.has("spriteScaleX") && pawn.has("spriteScaleY")) {
        sprite.scale.x *= pawn.number("spriteScaleX");
        sprite.scale.y *= pawn.number("spriteScaleY");
    }
    return sprite;
}

DisplayObject& addTouchArea(Group& group, const Record& pawn) {
    // Without both measures the whole group takes the touches.
    if (!pawn.has("touchWidth") || !pawn.has("touchHeight")) return group;
    auto& area = group.add<Rectangle>(Vec2{pawn.number("touchWidth"), pawn.number("touchHeight")});
    area.isVisible = pawn.flag("touchVisible");
    // The area is usually invisible, and would otherwise get no touches.
    area.isHitTestable = true;
    return area;
}

}  // namespace

BodyDef circleBody(std::uint16_t category, std::uint16_t mask) {
    // As a sensor the body reports contacts without being pushed by them.
    return {.isBullet = true,
            .fixtures = {{.radius = Enemy::standardRadius,
                          .density = 1,
                          .isSensor = true,
                          .category = category,
                          .mask = mask}}};
}

Enemy::Enemy(Battlefield& field, const Record& pawn)
    : Enemy(field, pawn,
            bodyOf(pawn, circleBody(category::bug, category::food | category::sensor | category::mine))) {}

// The base gets the pawn without its sprite set and body, since both are built here from the full
// record.
Enemy::Enemy(Battlefield& field, const Record& pawn, const BodyDef& bodyDef)
    : DefaultObject(field, pawn.without("spriteSet").without("physicBody")),
      score(pawn.record("properties").integer("score", defaultScore)),
      juice(pawn.record("properties").integer("juice", defaultJuice)),
      field(field),
      properties(pawn.record("properties")),
      foodPoint{properties.number("targetX", contentCenter.x), properties.number("targetY", contentCenter.y)},
      sprite(addSprite(asGroup(), pawn)),
      touchArea(addTouchArea(asGroup(), pawn)),
      body(displayObject.addBody(bodyDef)),
      states(*this),
      speed(properties.number("speed")),
      rotationSpeed(properties.number("rotationSpeed")),
      direction(utils::deg2vec(rotation())),
      bodySize(sprite.boundsInParent().size()),
      goal(foodPoint),
      healthLeft(properties.number("health")),
      speedFactor(pawn.number("_speedCoef", 1)) {
    touchArea.onTouch = [this](const TouchEvent& touch) { return answerTouch(touch); };
    body.onCollision = [this](const Collision& collision) {
        // Contacts that arrive while the bug is paused or on its way out must not make it bite.
        if (!paused && !isLeaving()) onCollision(collision);
    };
    sprite.onEnd = [this] { states->onSequenceEnd(); };
    listenToFrames(true);
    listenToPause(true);
    animateWalk();

    ++field.aliveCounter;
    game.vars.currentLevel.averageScore += score;
}

Enemy::~Enemy() = default;

void Enemy::destroy() {
    releaseGrip();
    // Counted down before the event and the signal, so that their listeners see the number without
    // this bug.
    --field.aliveCounter;
    scene.invokeEvent("_enemyDead", this);
    field.enemyDestroyed.emit(*this);
    DefaultObject::destroy();
}

// States

bool Enemy::isFrozen() const {
    return states.is<Frozen>();
}

bool Enemy::isWithinReach() const {
    const Vec2 middle = position();
    if (!contentArea.contains(middle)) return false;
    // Whatever stands in front of the bug there and is no bug, such as the pause button, takes the tap. A bug
    // in front may still go.
    std::vector<DisplayObject*> receivers;
    game.engine.overlay.hitTest(middle, receivers);
    game.engine.stage.hitTest(middle, receivers);
    for (const DisplayObject* receiver : receivers) {
        if (receiver == &touchArea) return true;
        // A receiver may be a mere part of an object, so the search climbs to the nearest parent
        // with an owner.
        const DisplayObject* owned = receiver;
        while (owned && !owned->owner) owned = owned->parent();
        if (!owned || !dynamic_cast<const Enemy*>(owned->owner)) return false;
    }
    return false;
}

bool Enemy::isUnguided() const {
    return states.is<Unguided>();
}

bool Enemy::isDying() const {
    return states.is<Dead>();
}

bool Enemy::isBiting() const {
    return states.is<Hit>();
}

bool Enemy::isLeaving() const {
    return states->isFinal() || !isValid();
}

TapEffect Enemy::tapEffect() const {
    return paused ? TapEffect::none : states->tapEffect();
}

void Enemy::gotoDefault() {
    // Keeps a dying bug from being brought back to walking.
    if (!isLeaving()) states.gotoDefault();
}

// Walking

void Enemy::onFrame(const FrameEvent& frame) {
    states->onFrame(static_cast<float>(frame.lastFrameTime.count()));
}

void Enemy::walk(float dt) {
    // Poison works even on a bug that is held or stands behind a shield, so it comes before those
    // returns.
    takePoison(dt);
    if (isHeld()) return;
    applyPendingDamage();  // left over if a stun has cut a flight short
    if (shield) return;
    // Once the bug is lined up, the body's velocity carries it on without further steering, and
    // the check for straying takes over.
    if (steering) {
        steer(dt);
    } else if (!roamingArea.contains(position())) {
        onStrayed();
    }
}

void Enemy::steer(float dt) {
    const float angle = angleToTarget();
    // A target inside the turning circle would be circled for ever, so every lap tightens the turn.
    const float step = rotationSpeed * dt * speedFactor * (1 + 2 * std::floor(turned / 360));
    if (step < std::abs(angle)) {
        displayObject.rotation += angle < 0 ? -step : step;
        direction = utils::deg2vec(rotation());
        turned += step;
    } else {
        if (std::abs(angle) > largestSkew) displayObject.rotation += angle;
        // The rest of the turn fits in this step, so the bug takes the exact way to the goal and
        // steering ends.
        direction = utils::vec2normalize(goal - position());
        steering = false;
        turned = 0;
    }
    // Set in each steering frame, which is also how a new pace reaches the body.
    body.setVelocity(direction * (speed * speedFactor));
}

float Enemy::angleToTarget() const {
    const Vec2 way = goal - position();
    // Signed, from -180 to 180: heading along x with the goal along y gives 90, and the sign tells
    // which way is shorter.
    return toDegrees(std::atan2(direction.cross(way), direction.dot(way)));
}

void Enemy::setTarget(Vec2 point) {
    // Setting the same goal again keeps the laps counted, or a bug whose target is renewed in each
    // frame would circle without tightening its turn.
    if (point != goal) turned = 0;
    goal = point;
    updateTargetDirection();
}

void Enemy::setDirection(float degrees) {
    // Changes the heading but not the picture; `face` turns both.
    direction = utils::deg2vec(degrees);
    steering = true;
}

void Enemy::face(float degrees) {
    displayObject.rotation = degrees;
    setDirection(degrees);
}

void Enemy::slowdown(bool on) {
    // Must come before `matchPace`, which reads it.
    speedFactor = on ? slowedFactor : 1;
    matchPace("walk", "walk_slow");
    // A bug walking straight no longer updates its velocity, so it has to steer once more to take
    // the new pace.
    steering = true;
}

void Enemy::onShieldCollosion(const DefaultObject& by) {
    // The first shield holds the bug; its velocity is zero from then on, and a second shield would
    // overwrite the saved one.
    if (shield) return;
    shield = &by;
    velocityAtShield = velocity();
    body.setVelocity({});
}

void Enemy::onShieldDestroyed(const DefaultObject& by, std::optional<Vec2> point) {
    // Another shield's end does not free the bug.
    if (shield != &by) return;
    shield = nullptr;
    if (point) return setTarget(*point);
    // A state that stands still has stopped the body itself, and must not be set moving by the old
    // velocity.
    if (!states->standsStill()) body.setVelocity(velocityAtShield);
    updateTargetDirection();
}

// Biting

void Enemy::onCollision(const Collision& collision) {
    auto* part = collision.began ? ownerOf<Foodpart>(collision.other) : nullptr;
    if (!part) return;
    part->hit(properties.number("damage"));
    gotoState<Hit>(*this);
}

void Enemy::leaveAfterBite() {
    // Neither a frame nor a pause may interfere while the bug shrinks away.
    listenToFrames(false);
    listenToPause(false);
    playSound("biteSound");
    displayObject.tweenTo(
        {.time = 100ms, .xScale = 0.1f, .yScale = 0.1f, .onComplete = [this] { removeSelf(); }});
}

// Harm

bool Enemy::onFinger(const TouchEvent& touch) {
    // One touch makes one tap; its later phases are left to others.
    if (touch.phase != TouchPhase::began) return false;
    states->onTap(touch.point);
    return true;
}

void Enemy::onTap(Vec2) {
    onDamage(tapDamage);
}

float Enemy::spinFrom(Vec2 point) const {
    const Vec2 local = displayObject.contentToLocal(point);
    // The sign tells the quadrant of the point, seen from the bug: (3, 4) gives -1, while (3, -4)
    // or a point on an axis gives 1.
    return local.x * local.y > 0 ? -1 : 1;
}

void Enemy::onDamage(float amount) {
    healthLeft -= amount;
    if (healthLeft <= 0) kill();
}

void Enemy::catanaHit() {
    onDamage(bladeDamage);
}

void Enemy::hit(const Blast& blast) {
    if (isValid()) states->hit(blast);
}

void Enemy::applyPendingDamage() {
    if (damageToApply > 0) onDamage(damageToApply);
    // Cleared so that the same damage is not dealt again in the next frame.
    damageToApply = 0;
}

void Enemy::burn() {
    if (isValid()) states->burn();
}

void Enemy::freeze() {
    states->freeze();
}

void Enemy::preUnfreeze() {
    states->preUnfreeze();
}

void Enemy::unfreeze() {
    states->unfreeze();
}

void Enemy::addDamageSpeed(float damageSpeed) {
    // Rates add up: two sources of 5 cost 10 health a second.
    poison += damageSpeed;
    // The overlay is made at the first poisoning and kept; later calls change only the rate.
    if (poisonImage || !properties.has("poisonedSplash")) return;
    poisonImage = &addOverlay(properties.text("poisonedSplash"));
    poisonImage->toBack();
    // A frozen bug keeps its overlay hidden for now.
    showPoison(!isFrozen());
}

void Enemy::takePoison(float dt) {
    if (poison > 0) onDamage(poison * dt);
}

// Death

void Enemy::kill() {
    gotoState<Dead>(*this);
}

void Enemy::die() {
    scene.invokeEvent("_enemyKilled", this);
    // Listeners to the event may have removed the bug already, and it must not leave remains
    // twice.
    if (!isValid()) return;
    displayObject.isVisible = false;
    leaveRemains();
    removeSelf();
}

void Enemy::leaveRemains() {
    // Shared by the marks below, each of which merges its own keys into it.
    Record mark{{"layer", properties["splashLayer"]}, {"x", position().x}, {"y", position().y}};
    switch (deathType) {
        case DeathType::normal:
        case DeathType::frog:
            // Without splashes in the pawn there is neither a mark nor the sound.
            if (const Value::List& splashes = properties.list("slashes"); !splashes.empty()) {
                scene.CreateObject(mark.merge({{"script", "Splash"},
                                               {"filename", game.engine.random.pick(splashes)},
                                               {"width", splashSize},
                                               {"height", splashSize}}));
                playSound("squashSound");
            }
            break;
        case DeathType::frozen:
            showEffect("iceExplosion");
            playSound("iceBreakSound");
            break;
        case DeathType::electric:
        case DeathType::burned:
            // Both deaths leave the same scorch mark and differ in the effect alone.
            showEffect(deathType == DeathType::electric ? "electricHit" : "fireHit");
            if (properties.has("burnedSplash")) {
                scene.CreateObject(mark.merge({{"script", "BurnSplash"},
                                               {"filename", properties["burnedSplash"]},
                                               {"width", bodySize.x},
                                               {"height", bodySize.y},
                                               {"rotation", rotation()}}));
            }
            break;
        case DeathType::none: break;
    }
}

void Enemy::showEffect(std::string_view key) {
    // Effects are optional; a pawn without the key simply shows none.
    if (!properties.has(key)) return;
    scene.CreateObject(properties.record(key).with({{"x", position().x}, {"y", position().y}}));
}

Enemy* Enemy::release(Record pawn, Vec2 at, float heading) {
    if (!pawn.has("script")) return nullptr;
    // The newcomer reads `_speedCoef` in its constructor, so one released during a slow-down
    // starts slowed, with the matching walk.
    pawn.merge({{"x", at.x}, {"y", at.y}, {"rotation", heading}, {"_speedCoef", speedFactor}});
    // Null also when the record's `script` makes something other than a bug.
    return dynamic_cast<Enemy*>(&scene.CreateObject(pawn));
}

// Pausing

void Enemy::stayOnPause(bool on) {
    // Holds are counted, so two of them need two releases, and a surplus release does not go below
    // zero. Releasing does not resume the bug by itself.
    holds = std::max(0, holds + (on ? 1 : -1));
}

void Enemy::giveBackHold() {
    // With no hold to return, the pause has another cause and is left alone.
    if (holds == 0) return;
    --holds;
    onResume();
}

void Enemy::onPause() {
    listenToFrames(false);
    sprite.pause();
    body.setActive(false);
    // From here on collisions are ignored and `animate` only prepares its sequence.
    paused = true;
}

void Enemy::onResume() {
    // Resuming needs a running scene and no hold left; until then each call leaves the bug as it
    // is.
    if (scene.isPaused() || !paused || holds > 0) return;
    paused = false;
    listenToFrames(true);
    if (sequence() == "hit") sprite.setFrame(2);
    // A frozen bug gets its frames and body back, but its picture stays still.
    if (!isFrozen()) sprite.play();
    body.setActive(true);
}

// Looks and sounds

void Enemy::animate(std::string_view name) {
    sprite.prepare(name);
    // On a pause the sequence is chosen but waits for `onResume` to play it.
    if (!paused) sprite.play();
}

void Enemy::animateWalk() {
    animate(speedFactor < 1 ? "walk_slow" : "walk");
}

void Enemy::matchPace(std::string_view normal, std::string_view slow) {
    const bool slowed = speedFactor < 1;
    // Acts only if the sequence of the other pace is showing: when slowed, "walk" becomes
    // "walk_slow", while "dig_in" is left to finish.
    if (sequence() != (slowed ? normal : slow)) return;
    const int frame = sprite.frame();
    const bool wasPlaying = sprite.isPlaying();
    sprite.prepare(slowed ? slow : normal);
    // Carries the frame over, so that the legs do not jump, which needs the new sequence to be
    // chosen first.
    sprite.setFrame(frame);
    // A sprite that stood still, as in a pause, stays still.
    if (wasPlaying) sprite.play();
}

Image& Enemy::addOverlay(std::string_view file) {
    // Stretched to the size the bug had at construction, so that cracks and poison cover it
    // whatever sequence is playing.
    return asGroup().add<Image>(file, bodySize);
}

void Enemy::showPoison(bool show) {
    // Does nothing for a bug that has no overlay yet.
    if (poisonImage) poisonImage->isVisible = show;
}

void Enemy::playSound(std::string_view key) {
    game.playSound(properties.handle<SoundRef>(key));
}

}  // namespace vex
