/*
 * Makes the bug solid while it is carried and kills it once it is over the bucket in a finger's
 * hold or in flight. Contacts with the bucket set `overBucket`, and both a new contact and a new
 * grip check it.
 */
#include "actors/bugs/colorado_bug.h"

#include "actors/bucket.h"

namespace vex {

ColoradoBug::ColoradoBug(Battlefield& field, const Record& pawn)
    : StinkyBug(field, pawn,
                circleBody(category::thrownBug, category::food | category::sensor | category::wall |
                                                    category::bucket | category::mine)) {
    ++field.aliveColoradosCounter;
}

void ColoradoBug::destroy() {
    --field.aliveColoradosCounter;
    StinkyBug::destroy();
}

void ColoradoBug::grab(const TouchEvent& touch) {
    StinkyBug::grab(touch);
    setSolid(true);
    // A bug grabbed when it is already over the bucket gets no new contact to check this.
    dieIfInBucket();
}

void ColoradoBug::releaseGrip() {
    StinkyBug::releaseGrip();
    setSolid(false);
}

void ColoradoBug::onPause() {
    overBucket = false;  // its contacts begin afresh when it resumes
    StinkyBug::onPause();
}

void ColoradoBug::onCollision(const Collision& collision) {
    StinkyBug::onCollision(collision);
    if (!ownerOf<Bucket>(collision.other)) return;
    overBucket = collision.began;
    dieIfInBucket();
}

void ColoradoBug::dieIfInBucket() {
    if (!overBucket || !(isHeld() || isUnguided())) return;
    // Set before `kill`, since the remains are chosen by it.
    deathType = DeathType::electric;
    kill();
}

void ColoradoBug::setSolid(bool solid) {
    // A sensor passes through walls; a solid body is stopped by them, and as a bullet also when it
    // is dragged fast.
    body.setSensor(!solid);
    body.setBullet(solid);
}

}  // namespace vex
