#pragma once

#include "actors/battlefield.h"
#include "core/game.h"

namespace vex {

/// Something that the player has bought with juice and dropped on the battlefield. It raises the level event
/// `_powerupUsed` as it comes into being, on which its price is charged, and ends after its `ttl` if it has
/// one. It is made while the panel holds the scene paused, so its first `onResume` is when the panel closes.
///
/// Kinds share their limit with the other kinds of a base class, their limit group. The panel asks a kind's
/// static `canUse` and `isApplicable` before a drop.
class Powerup : public DefaultObject {
public:
    Powerup(Battlefield& field, const Record& config);

    const int price;
    static int priceOf(const Record& config) { return config.record("properties").integer("price"); }

    /// Whether the record's `dropX` and `dropY` are a place for this kind.
    static bool isApplicable(const Record&) { return true; }

    /// How many power-ups of a limit group count toward its limit.
    template <class LimitGroup>
    static int getCounter(Scene& scene) {
        return scene.countFiltered<LimitGroup>([](const Powerup& powerup) { return powerup.holdsSlot; });
    }

protected:
    void destroy() override;

    /// Shows on the usage icon, if there is one, how much has been used: from 0 to 1.
    void updateUsageProgress(double used);

    /// Makes room for another of the limit group before this one's end. The usage icon goes too.
    void giveSlotBack();

    /// Calls `warning` `blinkTime` before the end of the `ttl`.
    void beforeEnd(Tickrun::Callback warning);
    static constexpr Millis blinkTime = 1500ms;

    /// Takes one hold from every bug, and lets those that have no other carry on.
    void releaseBugs();

    Channel playOwnSound(const PlayOptions& options = {});

    /// Whether its `ttl` ends it: one at or below 0 sets no end of its own.
    bool hasTimeLimit() const { return ttl > 0s; }

    Battlefield& field;
    const Record properties;

private:
    void addUsageIcon(SpriteSetRef spriteSet);

    const Seconds ttl;
    Handle<Sprite> usageIcon;
    bool holdsSlot = true;
};

}  // namespace vex
