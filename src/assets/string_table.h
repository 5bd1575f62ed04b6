#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace vex {

class Engine;

/// The codes of the languages that have a string table.
inline constexpr auto languages = std::to_array<std::string_view>({"en", "de", "fr", "es", "ru", "uk"});

/// Fills "%s" and "%d" with the arguments in turn and shows "%%" as one sign. Any other percent sign, and a
/// placeholder that has no argument, stays as written.
std::string formatText(std::string_view text, std::span<const std::string> arguments);

/// The texts of one language, from "locale/locale_<code>.xml". A `string` element holds the text of its
/// `key`; a help text is written as elements inside it. `define` elements name values once, for "${name}".
class StringTable {
public:
    StringTable(const Engine& engine, std::string_view language);

    /// The key itself if the table lacks it.
    std::string_view lookUp(std::string_view key) const;

    const auto& entries() const { return texts; }

private:
    std::map<std::string, std::string, std::less<>> texts;
};

}  // namespace vex
