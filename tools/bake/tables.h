#pragma once

#include "sheet.h"

namespace bake {

/// The text of a packed sheet's frame table.
std::string frameTable(const Sheet& sheet);

/// The sprite catalogue's entries for an output, given its low-resolution sheet.
Json catalogueEntries(const Output& output, const Sheet& sheet);

/// JSON text with one line for each member of the object.
std::string linePerMember(const Json& object);

}  // namespace bake
