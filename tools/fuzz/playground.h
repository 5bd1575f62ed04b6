#pragma once

#include <string>

#include "engine/base/files.h"

namespace vex::fuzz {

/// The game's resources, of which the level scripts and the configuration may be replaced, and a hasty player
/// for the real gameplay scene. Every play is of a new game, so a finding comes back from its input alone.
class Playground {
public:
    Playground();

    // Each plays for a short while, or until the game turns the data down with a DataError.

    void playScript(const std::string& script);

    /// Sends in a bug of every kind and uses every power-up, with this in place of a configuration file.
    void playWithConfig(const Path& file, const std::string& content);

private:
    void replace(const Path& resource, std::string_view content);

    TemporaryDirectory resources;
};

}  // namespace vex::fuzz
