#pragma once

#include "core/key_rules.h"
#include "core/record.h"

namespace vex {

class Battlefield;
struct Layers;

/// Pawn key to the record of that bug kind: the built-in values with the pawn configuration over them. The
/// food must be on the field already, as it is every bug's target. The records keep every picture and sound
/// that a bug may need loaded, so nothing is read from disk in mid-wave.
Record buildPawnTable(Battlefield& field, const Layers& layers);

/// What each key of a pawn's record that a file may set can hold, as in "properties.speed".
KeyRules pawnKeyRules();

}  // namespace vex
