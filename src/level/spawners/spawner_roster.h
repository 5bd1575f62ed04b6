#pragma once

#include <string>
#include <vector>

#include "actors/battlefield.h"
#include "engine/graphics.h"
#include "level/layers.h"

namespace vex {

class Spawner;

/// The named spawners of one level, all inactive at first, and the beat to which they run.
///
/// In each frame every spawner takes its step, oldest first, before any wave event is raised. So a spawner
/// whose last bug is due in the frame in which the next wave restarts it still brings that bug.
class SpawnerRoster : public Lifetime {
public:
    SpawnerRoster(Battlefield& field, const Layers& layers, const Record& pawnTable);

    /// The pawn key of each of the game's own named spawners, which is named after it, as "SmallBugSpawner".
    static std::vector<std::string> pawnKeys();
    /// Those, and the key of each kind of bug of the field that brings its own pawn, in the order of the
    /// roster.
    static std::vector<std::string> pawnKeys(const Battlefield& field);

    /// Removes every spawner; the bugs stay.
    void removeSpawners();

    /// A new spawner joins the beat, for as long as it lives.
    void enlist(Spawner& spawner);

    Battlefield& field;

    /// With the name of the spawner that brought the bug.
    Signal<const std::string&> bugSpawned;

private:
    void step(Seconds elapsed);

    SubscriptionList<Spawner*> spawners;
    TextureRef holePicture;  // loaded before the first wave
};

}  // namespace vex
