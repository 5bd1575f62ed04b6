#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/record.h"

namespace vex {

/// What one value of a table may be: its kind and, for a number, its range. A table declares one for each key
/// that the game reads, and every record built from a file is held to it once it is merged, whatever the
/// route, so that nothing built from it later can fail on it.
struct Rule {
    /// `none`: the key is the game's alone, and a file that sets it at all is refused. `any`: the game writes
    /// over the key, or reads it in a way that takes any value, so that nothing is refused there.
    enum class Kind { number, whole, truth, text, record, none, any };

    Kind kind = Kind::number;
    double least = std::numeric_limits<double>::lowest();
    double most = std::numeric_limits<double>::max();
    /// For a number: anything else is taken for no value, as a `startDelay` that is a word is none.
    bool otherwiseNone = false;
    /// For a truth value: false is refused.
    bool trueOnly = false;
    /// For a number: `least` itself is refused too, and so is any number that the game, which keeps its
    /// numbers in single precision, takes for it, as 1e-46 is taken for 0.
    bool aboveLeast = false;
    /// For text: the one word allowed, if not empty. A class that the game builds from a record is the
    /// game's.
    std::string_view word;

    bool allows(const Value& value) const;
    /// The least number allowed, where there is a least: `least`, or above it the next that the game keeps.
    double lowest() const;
    /// "a number from 0.1 to 100000", "a whole number from 0 to 1000", "a number above 0", "a number of at
    /// most 86400, or anything else for none", "true or false", "the word "Splash"", "a record", "left out".
    std::string describe() const;
};

/// Any number from `least` to `most`.
constexpr Rule number(double least, double most) {
    return {.least = least, .most = most};
}

/// Any number of at least `least`.
constexpr Rule atLeast(double least) {
    return {.least = least};
}

/// Any number above `least`, as the game keeps it.
constexpr Rule above(double least) {
    return {.least = least, .aboveLeast = true};
}

/// A whole number from `least` to `most`.
constexpr Rule whole(double least, double most) {
    return {.kind = Rule::Kind::whole, .least = least, .most = most};
}

/// A whole number of at least `least`.
constexpr Rule wholeAtLeast(double least) {
    return {.kind = Rule::Kind::whole, .least = least};
}

/// Any whole number.
constexpr Rule anyWhole() {
    return {.kind = Rule::Kind::whole};
}

/// Any number.
constexpr Rule anyNumber() {
    return {};
}

/// A number of at most `most`, or anything else, which stands for none.
constexpr Rule atMostOrNone(double most) {
    return {.most = most, .otherwiseNone = true};
}

constexpr Rule truth() {
    return {.kind = Rule::Kind::truth};
}

/// True and nothing else: false would hide what must be seen.
constexpr Rule onlyTrue() {
    return {.kind = Rule::Kind::truth, .trueOnly = true};
}

constexpr Rule words() {
    return {.kind = Rule::Kind::text};
}

/// Nothing: the game makes what the key would hold in its own way.
constexpr Rule absent() {
    return {.kind = Rule::Kind::none};
}

/// Whatever a file says: the game writes over it, or takes any value in its own way.
constexpr Rule anything() {
    return {.kind = Rule::Kind::any};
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
    /// What sets the range, in a few words, for the modders' list of keys.
    std::string_view why = {};
};

using KeyRules = std::span<const KeyRule>;

/// The rule that `path` of `item` is held to: the item's own before the one for every item; null if none.
const Rule* ruleFor(KeyRules rules, std::string_view item, std::string_view path);

/// A value that a record may not hold: where it stands, as in "properties.speed", and what is wrong with it,
/// as in "must be a number from 5 to 1800, but is 0".
struct Fault {
    std::string path;
    std::string what;
};

/// The rule of each path of a record; null where a key may hold any value of the kind that it has in the
/// base.
using RuleAt = std::function<const Rule*(std::string_view path)>;

/// The first value of `merged` that its rule does not allow, or, where no rule is declared, that is not of
/// the kind of the value that it replaced in `base`: else the merge would put a word where the game reads a
/// number, and the game would take it for 0. A number beyond what the game holds is refused wherever it
/// stands.
std::optional<Fault> firstFault(const Record& merged, const Record& base, const RuleAt& ruleAt);

/// A value as a message quotes it: 5, true, "38,5", a record.
std::string shown(const Value& value);

}  // namespace vex
