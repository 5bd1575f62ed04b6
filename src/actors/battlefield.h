#pragma once

#include <algorithm>
#include <cstdint>

#include "actors/bugs/bug_kind.h"
#include "core/world/scene.h"
#include "engine/audio.h"

namespace vex {

class Enemy;
class Food;

/// The collision categories. Two bodies meet only if each one's mask holds the other's category.
namespace category {
inline constexpr std::uint16_t food = 1;
inline constexpr std::uint16_t bug = 2;
inline constexpr std::uint16_t thrownBug = 4;
inline constexpr std::uint16_t sensor = 8;  ///< blasts, spray, shields, frog zones, waypoints
inline constexpr std::uint16_t wall = 16;
inline constexpr std::uint16_t bucket = 32;
inline constexpr std::uint16_t mine = 64;
}  // namespace category

/// The scene that the actors play on, with what whole classes of them share.
class Battlefield : public Scene {
public:
    Battlefield(Game& game, Group& parent);
    ~Battlefield() override { destroy(); }

    /// Lets `script` in a record name a class that is made as `T(battlefield, record)`.
    template <class T>
    void defineClass(std::string name) {
        registerClass(std::move(name),
                      [this](const Record& params) { return std::make_unique<T>(*this, params); });
    }

    /// Lets `script` name a kind of bug, with what the kind needs of its pawn (`T::needs`), and, for a kind
    /// that the game's table of pawns does not know, the pawn that the game writes for it.
    template <class T>
    void defineBug(std::string name, std::optional<OwnPawn> pawn = {}) {
        bugKinds.push_back({name, T::needs, std::move(pawn)});
        defineClass<T>(std::move(name));
    }

    /// Null for a name that is no kind of bug.
    const BugKind* bugKind(std::string_view name) const {
        const auto found = std::ranges::find(bugKinds, name, &BugKind::name);
        return found == bugKinds.end() ? nullptr : &*found;
    }

    /// In the order of their definition.
    std::vector<BugKind> bugKinds;

    Handle<Food> food;

    // Kept by the bugs.
    int aliveCounter = 0;
    int aliveColoradosCounter = 0;
    Signal<Enemy&> enemyDestroyed;
    int fliesInTheAir = 0;
    Channel buzzChannel = noChannel;  ///< one loop serves them all

    // Kept by the spawners.
    int activeSpawnersCount = 0;

    // How the power-ups hold back all spawners, also those made later. Freezes are counted.
    void freezeSpawners() { ++spawnerFreezes; }
    void unfreezeSpawners() { spawnerFreezes = std::max(0, spawnerFreezes - 1); }
    void slowdownSpawners(bool on) { spawnerSpeedCoef = on ? 0.5f : 1; }
    int spawnerFreezes = 0;
    float spawnerSpeedCoef = 1;

    // Kept by the power-ups; bugs answer a touch, a thaw or their own birth by these.
    bool powerhitActive = false;
    bool bladeInUse = false;
    int liveFreezes = 0;
    int liveRadars = 0;
    Channel frogChannel = noChannel;  ///< one loop serves them all

    // Where the HUD plugs in to show the icons of the running power-ups.
    Signal<DisplayObject&> usageIconAdded;
    Signal<DisplayObject&> usageIconRemoved;
};

}  // namespace vex
