#include "actors/bugs/enemy.h"
#include "autoplay/player.h"
#include "autoplay/stroke.h"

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

/// Each frame, one finger taps the bug nearest to the food while another throws or carries.
class Expert : public Player {
    void act(Cabinet& cabinet, Battlefield& field) override {
        const Enemy* toTap = nullptr;
        const Enemy* toGrab = nullptr;
        field.apply<Enemy>([&](const Enemy& bug) {
            if (!isReachable(bug.position()) || bug.isHeld()) return;
            switch (bug.tapEffect()) {
                case TapEffect::none:
                case TapEffect::stuns:
                    // A stun opens a slug to the next tap, but only holds the queen up.
                    if (bug.className == "SlugBug") keepNearer(toTap, bug);
                    break;
                case TapEffect::grabs:
                    if (!bug.isUnguided()) keepNearer(toGrab, bug);
                    break;
                default: keepNearer(toTap, bug);
            }
        });

        if (stroke.isDone() && toGrab) {
            const Vec2 from = toGrab->position();
            stroke = belongsInBucket(*toGrab) ? Stroke::carry(from, carryingSpeed) : Stroke::flick(from);
        }
        if (!stroke.isDone()) stroke.advance(cabinet, draggingFinger);
        if (toTap) cabinet.tap(toTap->position());
    }

    Stroke stroke;
};

}  // namespace

std::unique_ptr<Player> makeExpert() {
    return std::make_unique<Expert>();
}

}  // namespace vex::autoplay
