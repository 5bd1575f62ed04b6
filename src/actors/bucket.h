#pragma once

#include "actors/battlefield.h"

namespace vex {

/// Where Colorado bugs are carried to die. It waits hidden where it was made, and slides to the `destX` and
/// `destY` of its `properties` while it is needed.
class Bucket : public DefaultObject {
public:
    Bucket(Scene& scene, const Record& params);

    void show();
    void hide(bool remove = false);
    bool isShown() const { return body.isActive(); }

private:
    void slideTo(Vec2 point, std::function<void()> onComplete);

    const Vec2 home;
    const Vec2 destination;
    Body& body;
    Subscription slide;
};

}  // namespace vex
