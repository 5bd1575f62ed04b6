#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/record.h"

namespace vex {

/// One level. It stays usable after the catalogue that it came from has been loaded anew. The record of a
/// survival run has no ids and no next level.
struct LevelRecord {
    std::string Id;  ///< within its set
    std::string Name;
    std::string File;  ///< its script, in "levels/"
    std::string setId;
    Record Config;                            ///< of its set: `Food` and `Background`
    std::shared_ptr<const LevelRecord> next;  ///< across the sets; none after the last level
};

using LevelRef = std::shared_ptr<const LevelRecord>;

struct LevelSet {
    std::string Id;
    std::string Name;  ///< a key of the string tables
    std::string Image;
    int Columns = 6;
    std::vector<LevelRef> Levels;  ///< in the numeric order of their ids
};

/// The sets in the numeric order of their ids. An empty text gives none; a malformed one throws a DataError.
std::vector<LevelSet> parseLevelCatalogue(std::string text, std::string fileName);

/// The number that a set's or a level's id stands for.
int idNumber(std::string_view id);

}  // namespace vex
