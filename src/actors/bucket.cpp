/*
 * Slides the bucket between its hiding place and its destination. The body's active flag doubles
 * as the shown state, which both `show` and `hide` test, so a repeated call does nothing.
 */
#include "actors/bucket.h"

namespace vex {

Bucket::Bucket(Scene& scene, const Record& params)
    : DefaultObject(scene, params),
      home(position()),
      destination{params.record("properties").number("destX"), params.record("properties").number("destY")},
      body(displayObject.addBody({.type = BodyType::fixed,
                                  .fixtures = {{.radius = 20,
                                                .isSensor = true,
                                                .category = category::bucket,
                                                .mask = category::thrownBug}}})) {
    displayObject.isVisible = false;
    body.setActive(false);
}

void Bucket::show() {
    if (isShown()) return;
    displayObject.isVisible = true;
    body.setActive(true);
    slideTo(destination, nullptr);
}

void Bucket::hide(bool remove) {
    if (!isShown()) return;
    // Switched off before the slide home, so the bucket catches nothing on its way and a `show` in
    // the meantime can call it back.
    body.setActive(false);
    slideTo(home, [this, remove] {
        displayObject.isVisible = false;
        // Waits for the end of the slide; a `show` before that cancels the removal as well.
        if (remove) removeSelf();
    });
}

void Bucket::slideTo(Vec2 point, std::function<void()> onComplete) {
    slide.cancel();  // or a bucket called back on its way home would still vanish
    slide = displayObject.tweenTo({.time = 300ms, .x = point.x, .y = point.y, .onComplete = onComplete});
}

}  // namespace vex
