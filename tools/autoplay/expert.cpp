#include "actors/bugs/enemy.h"
#include "autoplay/player.h"
#include "autoplay/stroke.h"
#include "core/utils.h"

namespace vex::autoplay {
namespace {

constexpr TouchId draggingFinger = 2;
constexpr float carryingSpeed = 900;

float distanceToFood(const Enemy& bug) {
    return (bug.position() - contentCenter).length();
}

void keepNearer(const Enemy*& nearest, const Enemy& bug) {
    if (!nearest || distanceToFood(bug) < distanceToFood(*nearest)) nearest = &bug;
}

/// A slug slides away from the finger, so it is tapped on the side that keeps it on the screen and off the
/// food.
Vec2 aimAt(const Enemy& bug) {
    if (bug.tapEffect() != TapEffect::stuns) return bug.position();
    for (int angle = 0; angle < 360; angle += 30) {
        const Vec2 away = utils::deg2vec(angle);
        const auto isSafe = [&](float slide) {
            const Vec2 stop = bug.position() + away * slide;
            return isReachable(stop) && (stop - contentCenter).length() > 80;
        };
        if (isSafe(50) && isSafe(100)) return bug.position() - away / 10;
    }
    return bug.position();
}

/// Each frame, one finger taps the bug nearest to the food while another throws or carries.
class Expert : public Player {
    void act(Cabinet& cabinet, Battlefield& field) override {
        const Enemy* toTap = nullptr;
        const Enemy* toGrab = nullptr;
        field.apply<Enemy>([&](const Enemy& bug) {
            if (!isReachable(bug.position())) return;
            switch (bug.tapEffect()) {
                case TapEffect::none:
                case TapEffect::stuns:
                    // A stun opens a slug to the next tap, but only holds the queen up.
                    if (bug.className == "SlugBug") keepNearer(toTap, bug);
                    break;
                case TapEffect::grabs:
                    if (isReadyToGrab(bug)) keepNearer(toGrab, bug);
                    break;
                default: keepNearer(toTap, bug);
            }
        });

        if (stroke.isDone() && toGrab) {
            const Vec2 from = toGrab->position();
            stroke = belongsInBucket(*toGrab) ? Stroke::carry(from, carryingSpeed) : Stroke::flick(from);
        }
        if (!stroke.isDone()) stroke.advance(cabinet, draggingFinger);
        if (toTap) cabinet.tap(aimAt(*toTap));
    }

    Stroke stroke;
};

}  // namespace

std::unique_ptr<Player> makeExpert() {
    return std::make_unique<Expert>();
}

}  // namespace vex::autoplay
