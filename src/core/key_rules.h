#pragma once

#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "core/record.h"

namespace vex {

/// What one value of a table may be: its kind and, for a number, its range. A table declares one for each key
/// that the game reads, and the loader holds every value of a file to it, so that nothing built from a file
/// can fail on it later.
struct Rule {
    /// `none`: the key is the game's alone, and a file that sets it at all is refused.
    enum class Kind { number, whole, truth, text, record, none };

    Kind kind = Kind::number;
    double least = -std::numeric_limits<double>::max();
    double most = std::numeric_limits<double>::max();
    /// The least value itself is refused: "above 0".
    bool aboveLeast = false;
    /// For text: the one word allowed, if not empty. A class that the game builds from a record is the
    /// game's.
    std::string_view word;

    bool allows(const Value& value) const;
    /// "a number from 0.1 to 100000", "a whole number from 0 to 1000", "a number above 0", "true or false",
    /// "the word "Splash"", "a record", "left out".
    std::string describe() const;
};

/// Any number from `least` to `most`.
constexpr Rule number(double least, double most) {
    return {.least = least, .most = most};
}

/// Any number above `least`, and at most `most`.
constexpr Rule above(double least, double most = std::numeric_limits<double>::max()) {
    return {.least = least, .most = most, .aboveLeast = true};
}

/// A whole number from `least` to `most`.
constexpr Rule whole(double least, double most) {
    return {.kind = Rule::Kind::whole, .least = least, .most = most};
}

constexpr Rule truth() {
    return {.kind = Rule::Kind::truth};
}

constexpr Rule words() {
    return {.kind = Rule::Kind::text};
}

/// Nothing: the game makes what the key would hold in its own way.
constexpr Rule absent() {
    return {.kind = Rule::Kind::none};
}

/// This word and no other.
constexpr Rule exactly(std::string_view word) {
    return {.kind = Rule::Kind::text, .word = word};
}

/// Elements within it, each a key of its own: where a table of keys is read, and a bare value means nothing.
constexpr Rule keys() {
    return {.kind = Rule::Kind::record};
}

/// The rule of one key, as in "properties.speed", within every item of a table or within the one item named.
struct KeyRule {
    std::string_view item;  // empty: every item
    std::string_view path;
    Rule rule;
};

using KeyRules = std::span<const KeyRule>;

/// The rule that `path` of `item` is held to: the item's own before the one for every item; null if none.
const Rule* ruleFor(KeyRules rules, std::string_view item, std::string_view path);

}  // namespace vex
