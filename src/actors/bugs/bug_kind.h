#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

/// What a kind of bug needs of its pawn beyond what every bug needs, the sequences "walk" and "walk_slow" of
/// its art: the other sequences that it plays, and the keys made by the game without which it cannot live
/// out a level. A kind declares its own as `needs`, and a kind without one has its base's.
struct BugNeeds {
    std::vector<std::string_view> sequences;
    std::vector<std::string_view> keys;  ///< as in "properties.explosion"
    /// A finger takes hold of it, to throw it off the field or into the bucket.
    bool isPickedUp = false;
};

/// The pawn that the game writes for a kind of its own, under the kind's name, and the spawner that lets it
/// out, named by the kind's name followed by "Spawner". Its art is the sprite catalogue's entry of that
/// name, and its other pictures are named by `imageStem`, as "images_iphone/bugs/frozen/tick_frozen.png".
struct OwnPawn {
    int speed = 50;          ///< units a second
    int rotationSpeed = 30;  ///< degrees a second
    int health = 100;
    std::string imageStem;
    std::string squashSound = "squash1";  ///< of "sound/", without ".wav"
    double spawnDelay = 5;                ///< seconds
};

/// A class that a pawn's `script` may name to make a bug.
struct BugKind {
    std::string name;
    BugNeeds needs;
    std::optional<OwnPawn> pawn;  ///< none for the kinds whose pawns the game's table writes
};

}  // namespace vex
