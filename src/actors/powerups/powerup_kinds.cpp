/*
 * Ties the class names that records use to the C++ classes behind them. `definePowerups` registers
 * every row of the table with the battlefield, and the two queries find a row by name and pass the
 * question to that class's static functions. An unknown name gets false from both. A new kind
 * needs a row here to be created by name and to be offered.
 */
#include "actors/powerups/powerup_kinds.h"

#include "actors/bugs/explosion.h"
#include "actors/powerups/frog.h"
#include "actors/powerups/frog_holder.h"
#include "actors/powerups/power_catana.h"
#include "actors/powerups/power_food_restore.h"
#include "actors/powerups/power_freeze.h"
#include "actors/powerups/power_hit.h"
#include "actors/powerups/power_mine.h"
#include "actors/powerups/power_napalm.h"
#include "actors/powerups/power_slow_down.h"
#include "actors/powerups/power_spray.h"
#include "actors/powerups/power_unmask.h"
#include "actors/powerups/shield.h"

namespace vex {
namespace {

// The questions are asked before any power-up exists, so they are plain function pointers and not
// virtual methods.
struct Kind {
    std::string_view name;
    void (Battlefield::*define)(std::string);
    bool (*canUse)(Battlefield&);
    bool (*isApplicable)(const Record&);
};

template <class T>
constexpr Kind kind(std::string_view name) {
    // Inherited statics are found too. `PowerHit`, `PowerCatana` and `PowerSpray` all take
    // `canUse` from `PowerHitModifier` and so share its limit of 1, while `PowerMine` hides the
    // base's `isApplicable` with its own.
    return {name, &Battlefield::defineClass<T>, &T::canUse, &T::isApplicable};
}

// The three frog names lead to one class, so `canUse` gives the same answer for each of them.
constexpr Kind kinds[] = {
    kind<PowerHit>("PowerHit"),
    kind<PowerCatana>("PowerCatana"),
    kind<PowerSpray>("PowerSpray"),
    kind<PowerFoodRestore>("PowerFoodRestore"),
    kind<PowerFreeze>("PowerFreeze"),
    kind<PowerNapalm>("PowerNapalm"),
    kind<PowerSlowDown>("PowerSlowDown"),
    kind<PowerUnmask>("PowerUnmask"),
    kind<PowerMine>("PowerMine"),
    kind<PowerStandardShield>("PowerStandardShield"),
    kind<PowerElectricShield>("PowerElectricShield"),
    kind<Frog>("PowerTreeFrog"),
    kind<Frog>("PowerFireFrog"),
    kind<Frog>("PowerDartFrog"),
};

const Kind* findKind(std::string_view name) {
    const Kind* found = std::ranges::find(kinds, name, &Kind::name);
    return found == std::end(kinds) ? nullptr : found;
}

}  // namespace

// The `extern` declaration in the header gives this constant external linkage; without it a
// namespace-scope const would be private to this source.
const std::array<const char*, 4> fixedPowerupPictures{craterImage, Frog::tongueImage, PowerUnmask::gridImage,
                                                      PowerUnmask::lineImage};

void definePowerups(Battlefield& field) {
    for (const Kind& each : kinds) (field.*each.define)(std::string(each.name));
    // These can be created by name but have no row in the table, so `canUse` refuses them as
    // power-ups.
    field.defineClass<PowerHitExplosion>("PowerHitExplosion");
    field.defineClass<FreezeEffect>("FreezeEffect");
    field.defineClass<NapalmEffect>("NapalmEffect");
    field.defineClass<FrogHolder>("FrogHolder");
}

bool canUse(Battlefield& field, std::string_view className) {
    const Kind* known = findKind(className);
    return known && known->canUse(field);
}

bool isApplicable(const Record& config) {
    const Kind* known = findKind(config.text("script"));
    return known && known->isApplicable(config);
}

}  // namespace vex
