#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/config_loader.h"
#include "core/key_rules.h"
#include "core/record.h"

namespace vex {

class Battlefield;
class Engine;
struct Layers;

/// The least grip, in newtons for each kilogram of a bug, with which a finger holds a bug that it picks up:
/// with less, a flick no longer throws it.
inline constexpr double leastGripPerKilogram = 75;

/// Pawn key to the record of that bug kind: the built-in values with the pawn configuration over them. The
/// food must be on the field already, as it is every bug's target. The records keep every picture and sound
/// that a bug may need loaded, so nothing is read from disk in mid-wave.
Record buildPawnTable(Battlefield& field, const Layers& layers);

/// A pawn that holds another one, whole, under a key of its properties, as a mama holds her larva.
struct CarriedPawn {
    std::string_view carrier;
    std::string_view property;
    std::string_view carried;
};

/// Every pawn that another carries, by the carrier's item, the key and the carried item.
std::span<const CarriedPawn> carriedPawns();

/// The keys under which one pawn carries another, each once: "larva", "egg", "pawn".
std::vector<std::string_view> carriedPawnKeys();

/// Whether `path` lies within a pawn that another carries, as "properties.larva.properties.speed".
bool isInCarriedPawn(std::string_view path);

/// What each key of a pawn's record that a file may set can hold, as in "properties.speed", with the keys of
/// the pawns that a pawn carries under the key that carries them, as in "properties.larva.properties.speed".
KeyRules pawnKeyRules();

/// Holds a pawn's record, once a file's changes are merged into it, to all that the game needs of it,
/// whatever the route by which the changes came: the pawn table, a pawn that another carries, a script's pawn
/// of a spawner or a kind that a mask disguises. It refuses what the game could not make whole, naming the
/// element of the file that made it so.
class PawnCheck {
public:
    /// For the pawns of this field.
    explicit PawnCheck(const Battlefield& field);

    /// `kind` names the item whose rules hold, `base` what the changes were merged over: a value of another
    /// kind than the one that it replaced is refused. The pawns that it carries are checked as pawns of their
    /// own.
    void check(const Record& pawn, std::string_view kind, const Record& base, const Origin& origin);

    const Battlefield& battlefield() const { return field; }

    /// The pictures that the pawns show, loaded, to be held while they may be needed.
    Value::List pictures;

private:
    /// A bug's own body must move, come in from beyond the screen and meet the food, or it would never reach
    /// the food.
    void checkBody(const Record& pawn, const Origin& origin) const;
    void checkEffect(const Record& effect, const Origin& origin) const;
    /// A bug that a finger takes hold of must have a weight to hold, and a grip that can throw it.
    void checkGrip(const Record& pawn, const Origin& origin) const;

    Engine& engine;
    const Battlefield& field;
};

}  // namespace vex
