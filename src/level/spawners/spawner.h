#pragma once

#include <optional>
#include <string>
#include <vector>

#include "actors/battlefield.h"

namespace vex {

class SpawnerRoster;

/// An unseen rectangle that, while it is active, sends in copies of its `pawn` from points of its outline.
/// After `limit` of them it stops, and the event that the script gave it starts the next wave.
///
/// Its record gives the rectangle (`x`, `y`, `width`, `height`) and `properties`: `pawn`, `limit` (0 for no
/// end; below 0, no spawn and no end), `spawnDelay` and `startDelay`. The roster steps it; the battlefield
/// freezes and slows it.
class Spawner : public DefaultObject {
public:
    Spawner(SpawnerRoster& roster, const Record& params);

    // The script's actions. `params` are merged into the properties and stay for the rest of the level.
    void ActivateSpawner(const Record& arguments);
    void DeactivateSpawner(const Record& arguments);
    void ChangeProperties(const Record& arguments);

    bool isActive() const { return active; }
    virtual bool hasReachedLimit() const { return limit > 0 && pawnsSpawned >= limit; }
    /// The limit lets one more come: there is none, or fewer than it have come.
    bool allowsAnother() const { return limit == 0 || pawnsSpawned < limit; }

    /// One frame: it either spawns or counts down, never both.
    virtual void step(Seconds elapsed);

    /// Stops an active spawner that has reached its limit, and gives the event to raise for it, if any.
    std::optional<std::string> finishIfDone();

protected:
    /// Starts the count and the countdown afresh.
    virtual void reset();
    virtual void spawn();
    void destroy() override;

    /// Makes one bug at a point, with `extras` merged into its record.
    void createPawn(Vec2 point, const Record& extras);

    SpawnerRoster& roster;
    Battlefield& field;
    const Rect area;
    Record properties;
    float limit = 0;  // compared as it is given: a limit of 2.5 lets three come

private:
    void readProperties();
    void setActive(bool on);

    const std::string creditedTo;
    Seconds spawnDelay{};
    Seconds startDelay{};
    std::vector<std::string> limitEvents;  // one of them is drawn
    Seconds nextSpawnAfter{};
    int pawnsSpawned = 0;
    bool active = false;
};

/// Starts flies on the ellipse inscribed in its rectangle.
class FlySpawner : public Spawner {
public:
    using Spawner::Spawner;

private:
    void spawn() override;
};

}  // namespace vex
