#pragma once

#include "level/spawners/spawner.h"

namespace vex {

/// Brings disguised bugs. It spawns nothing itself: an activation starts one plain spawner for each entry of
/// its `pawns`, with that kind of `pawnsConfig` under the mask, and is done when all of them are.
class IncognitoSpawner : public Spawner {
public:
    using Spawner::Spawner;

    bool hasReachedLimit() const override;
    void step(Seconds) override {}

private:
    void reset() override;
    void destroy() override;

    void startSubSpawner(const std::string& pawnKey, const Record& arguments);
    void removeSubSpawners();

    std::vector<Handle<Spawner>> subSpawners;
};

}  // namespace vex
