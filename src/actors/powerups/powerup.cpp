/*
 * Runs the life that all power-ups share: the constructor reads the record, sets the timer for the
 * `ttl`, puts up the usage icon and announces the power-up. `destroy` gives back the slot and the
 * icon, so subclasses that override it must still call it.
 */
#include "actors/powerups/powerup.h"

#include <algorithm>

#include "actors/bugs/enemy.h"

namespace vex {
namespace {

/// The usage icon shows its last frame for this long before the end.
constexpr Seconds iconLead{0.5};

}  // namespace

Powerup::Powerup(Battlefield& field, const Record& config)
    : DefaultObject(field, config),
      price(priceOf(config)),
      field(field),
      properties(config.record("properties")),
      ttl(properties.number("ttl")) {
    listenToPause(true);
    if (hasTimeLimit()) setTimeout(ttl, [this] { removeSelf(); });
    if (auto icon = properties.record("usageIcon").handle<SpriteSetRef>("spriteSet"))
        addUsageIcon(std::move(icon));
    // The subclass's constructor has not run yet, so a listener can count on no more than the base
    // part, such as `price`.
    scene.invokeEvent("_powerupUsed", this);
}

void Powerup::destroy() {
    giveSlotBack();
    DefaultObject::destroy();
}

void Powerup::addUsageIcon(SpriteSetRef spriteSet) {
    usageIcon = scene.root.add<Sprite>(std::move(spriteSet));
    usageIcon->prepare("play");
    field.usageIconAdded.emit(*usageIcon);
    // Without a longer `ttl` the icon moves only when a subclass reports its own progress.
    if (ttl <= iconLead) return;

    const double frames = usageIcon->frameCount();
    // With a `ttl` of 10.5 seconds and 20 frames, a step comes every 0.5 seconds and the last
    // frame shows at 10.
    setInterval((ttl - iconLead) / frames,
                [this, frames, steps = 0]() mutable { updateUsageProgress(++steps / frames); });
}

void Powerup::updateUsageProgress(double used) {
    // A share beyond the whole, as a quantity of 0 gives, shows the last frame.
    if (usageIcon)
        usageIcon->setFrame(
            static_cast<int>(std::lround(usageIcon->frameCount() * (used > 0 ? std::min(used, 1.0) : 0.0))));
}

// This may run twice, early from a subclass and again from `destroy`; the icon is gone by the
// second call, so its removal is announced once.
void Powerup::giveSlotBack() {
    holdsSlot = false;
    if (Sprite* icon = usageIcon.get()) {
        field.usageIconRemoved.emit(*icon);
        icon->removeSelf();
    }
}

void Powerup::beforeEnd(Tickrun::Callback warning) {
    // A `ttl` of 10 seconds warns at 8.5; one of 1.5 or less gives no warning.
    if (ttl > blinkTime) setTimeout(ttl - blinkTime, std::move(warning));
}

void Powerup::releaseBugs() {
    scene.apply<Enemy>([](Enemy& bug) {
        bug.stayOnPause(false);
        bug.onResume();
    });
}

Channel Powerup::playOwnSound(const PlayOptions& options) {
    return game.playSound(properties.handle<SoundRef>("sound"), options);
}

}  // namespace vex
