#pragma once

#include "common.h"

namespace bake {

/// A run of frames of one drawing. A still picture is a strip of one frame.
struct Strip {
    /// The strip's own fields over those of its output. "svg" is a full path, and "motion" a flat list of
    /// objects that say how each part moves.
    Json fields;
    /// The place of its first frame in the sheet, from 0.
    int first = 0;
    int count = 1;
};

/// One picture or sheet under resources/, in both art sets.
struct Output {
    Json fields;
    std::vector<Strip> strips;

    std::string file() const { return fields.at("file"); }
    bool isSheet() const { return fields.contains("strips"); }
    bool isPacked() const { return fields.contains("table"); }
    int frameCount() const { return strips.back().first + strips.back().count; }
};

/// What one description under art/ asks for, with its defaults, variants and motions worked out.
struct Recipe {
    Recipe(const fs::path& path, const fs::path& artFolder);

    /// The description's path under art/, without its extension.
    fs::path name;
    std::vector<Output> outputs;
};

}  // namespace bake
