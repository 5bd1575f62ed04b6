/*
 * Visibility here has two layers: sprite.isVisible says whether the bug is hidden now, and
 * revealed says whether it may ever hide again. The radar's unmask and mask change only the first,
 * while reveal sets both. Walking lays fading footprints, and checks the distance to the food.
 */
#include "actors/bugs/ninja_bug.h"

#include "core/game.h"

namespace vex {

NinjaBug::NinjaBug(Battlefield& field, const Record& pawn)
    : Enemy(field, pawn),
      trackDelay(properties.number("trackDelay", 0.5f)),
      trackOffset(properties.number("trackOffset", 30)),
      trackDispersion(properties.integer("trackDispersion", 3)),
      developDistance(properties.number("developDistance", 100)) {
    sprite.isHitTestable = true;
    hide();
    // A bug that arrives while a radar is already running missed its start, and has to be unmasked
    // here.
    if (field.liveRadars > 0) unmask();
}

void NinjaBug::walk(float dt) {
    Enemy::walk(dt);
    if (!isStoppedByShield()) {
        // The wait starts at zero, so the first step leaves a print; after that the wait shrinks
        // with the bug's speed, which keeps prints further apart in time when it is slowed.
        if (trackTimeLeft <= 0) {
            trackTimeLeft = trackDelay;
            layFootprint();
        } else {
            trackTimeLeft -= dt * speedCoef();
        }
    }
    if (!revealed && (foodPoint - position()).length() <= developDistance) reveal(250ms);
}

void NinjaBug::layFootprint() {
    const bool left = std::exchange(leftFoot, !leftFoot);
    // With an offset of 30 and a dispersion of 3, a print lands 12 to 18 units from the middle
    // line.
    const float aside = trackOffset / 2 + game.engine.random.between(-trackDispersion, trackDispersion);
    // With y pointing down, a heading of (1, 0) gives (0, -1), the bug's left.
    const Vec2 leftward{direction.y, -direction.x};

    auto* ground = properties.handle<Layer*>("splashLayer");
    Image& print = (ground ? ground->group() : scene.root)
                       .addAt<Image>(position() + leftward * (left ? aside : -aside),
                                     properties.text(left ? "leftTrackImage" : "rightTrackImage"),
                                     ScaleManager::GetNinjaTrackDimensions());
    print.rotation = rotation();
    print.tweenTo(
        {.time = 1500ms, .easing = ease::inExpo, .alpha = 0, .onComplete = [&print] { print.removeSelf(); }});
}

void NinjaBug::onTap(Vec2 point) {
    // The first tap is spent on showing the bug and does no damage.
    if (isHidden()) return reveal(100ms);
    Enemy::onTap(point);
}

void NinjaBug::catanaHit() {
    if (!isHidden()) Enemy::catanaHit();
}

void NinjaBug::addDamageSpeed(float damageSpeed) {
    Enemy::addDamageSpeed(damageSpeed);
    if (isHidden()) reveal(100ms);
}

void NinjaBug::unmask() {
    if (!isHidden() || revealed) return;
    sprite.isVisible = true;
    sprite.alpha = 0.5f;
}

void NinjaBug::mask() {
    // The end of a radar must not hide a bug that a tap, poison or the food has shown.
    if (!revealed) hide();
}

void NinjaBug::hide() {
    sprite.isVisible = false;
    sprite.alpha = 0;
}

void NinjaBug::reveal(Millis time) {
    revealed = true;
    sprite.isVisible = true;
    sprite.tweenTo({.time = time, .alpha = 1});
}

}  // namespace vex
