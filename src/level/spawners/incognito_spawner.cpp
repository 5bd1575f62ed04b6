#include "level/spawners/incognito_spawner.h"

namespace vex {

bool IncognitoSpawner::hasReachedLimit() const {
    // A kind whose limit lets no more come is done, even one below 0 that never reaches it.
    return std::ranges::all_of(subSpawners, [](const auto& sub) { return !sub || !sub->allowsAnother(); });
}

void IncognitoSpawner::reset() {
    Spawner::reset();
    removeSubSpawners();
    const Record pawns = properties.record("pawns");
    properties.erase("pawns");
    for (const auto& entry : pawns.entries()) startSubSpawner(entry.first, pawns.record(entry.first));
}

void IncognitoSpawner::startSubSpawner(const std::string& pawnKey, const Record& arguments) {
    const Record pawnsConfig = properties.record("pawnsConfig");

    // Set, not merged: nothing of the kind that the mask hides by default may stay.
    Record masked = properties.record("pawn");
    masked.set("properties", masked.record("properties").set("pawn", pawnsConfig.record(pawnKey)));

    auto& sub = scene.create<Spawner>({{"script", "Spawner"},
                                       {"creditedTo", name},
                                       {"x", position().x},
                                       {"y", position().y},
                                       {"width", area.width()},
                                       {"height", area.height()},
                                       {"properties", Record{{"pawn", masked}}}},
                                      roster);
    subSpawners.emplace_back(sub);
    sub.ActivateSpawner(arguments);
}

void IncognitoSpawner::removeSubSpawners() {
    for (const auto& sub : std::exchange(subSpawners, {})) {
        if (sub) sub->removeSelf();
    }
}

void IncognitoSpawner::destroy() {
    removeSubSpawners();
    Spawner::destroy();
}

}  // namespace vex
