#pragma once

#include "common.h"
#include "image.h"

namespace bake {

/// Labelled pictures side by side on a table-coloured ground, for an artist to judge.
class ContactSheet {
public:
    /// `image` must live until the sheet is written.
    void add(const Image& image, std::string label) { items.push_back({&image, std::move(label)}); }

    /// Writes `stem`.png, then `stem`-2.png and so on for as many pages as it takes.
    void write(const fs::path& stem, bool grey) const;

private:
    struct Item {
        const Image* image;
        std::string label;
    };

    std::vector<Item> items;
};

}  // namespace bake
