/*
 * Checks values against declared rules and words what is wrong with them. `firstFault` walks a
 * merged record depth first, building paths such as "properties.speed", and stops at the first
 * fault. `ruleAt` supplies the rule of a path; where it gives none, the value that the base holds
 * sets the expected kind instead. `allows`, `lowest` and `describe` read the same fields of a rule
 * and must stay in step, or a message would contradict the check.
 */
#include "core/key_rules.h"

#include <fmt/core.h>

#include <any>
#include <cmath>

#include "engine/base/log.h"

namespace vex {
namespace {

/// "a number", "true or false", "text", as a message names the kind of a value.
std::string kindOf(const Value& value) {
    if (value.as<double>()) return "a number";
    if (value.as<bool>()) return "true or false";
    if (value.as<std::string>()) return "text";
    if (value.as<Record>()) return "a record";
    // `inValue` turns values held as `std::any` away before it asks, so they never show up here as
    // a list.
    return "a list";
}

bool isSameKind(const Value& one, const Value& other) {
    return (one.as<double>() && other.as<double>()) || (one.as<bool>() && other.as<bool>()) ||
           (one.as<std::string>() && other.as<std::string>()) || (one.as<Record>() && other.as<Record>()) ||
           (one.as<Value::List>() && other.as<Value::List>()) || (one.as<std::any>() && other.as<std::any>());
}

// Lives only within one `firstFault` call, as it keeps a reference to the caller's `ruleAt`.
class FaultFinder {
public:
    explicit FaultFinder(const RuleAt& ruleAt) : ruleAt(ruleAt) {}

    std::optional<Fault> inRecord(const Record& merged, const Record& base, const std::string& prefix) const {
        for (const auto& [key, value] : merged.entries()) {
            const std::string path = prefix.empty() ? key : prefix + "." + key;
            if (auto fault = inValue(value, base[key], path)) return fault;
        }
        return std::nullopt;
    }

private:
    std::optional<Fault> inValue(const Value& value, const Value& replaced, const std::string& path) const {
        const double* number = value.as<double>();
        const Rule* rule = ruleAt ? ruleAt(path) : nullptr;
        // This comes before the exit for `any`, because even a key that may hold anything refuses
        // an infinite number.
        if (number && !std::isfinite(*number)) {
            if (!rule || rule->kind == Rule::Kind::any)
                return Fault{path, "is a number beyond any that the game can hold"};
            return Fault{path, fmt::format("must be {}, but is a number beyond any that the game can hold",
                                           rule->describe())};
        }
        if (rule && rule->kind == Rule::Kind::any) return std::nullopt;
        if (rule && !rule->allows(value))
            return Fault{path, fmt::format("must be {}, but is {}", rule->describe(), shown(value))};
        // A key that neither a rule nor the base knows passes. Over a base speed of 40, "fast" is
        // refused as not being a number, while 60 passes.
        if (!rule && !replaced.isEmpty() && !isSameKind(value, replaced)) {
            // Sounds, layers, sprite sets and the like: no text of a file stands for them.
            if (replaced.as<std::any>())
                return Fault{path, "is made by the game itself, and no file can set it"};
            return Fault{path, fmt::format("must be {}, but is {}", kindOf(replaced), shown(value))};
        }
        if (const Record* inner = value.as<Record>()) {
            // A record that the base lacks is compared with an empty one, so its keys are still
            // held to their rules.
            const Record* inBase = replaced.as<Record>();
            return inRecord(*inner, inBase ? *inBase : Record(), path);
        }
        return std::nullopt;
    }

    const RuleAt& ruleAt;
};

}  // namespace

bool Rule::allows(const Value& value) const {
    switch (kind) {
        case Kind::any: return true;
        case Kind::none: return false;
        case Kind::truth: return value.as<bool>() && (!trueOnly || *value.as<bool>());
        case Kind::text: {
            const auto* text = value.as<std::string>();
            return text && (word.empty() || *text == word);
        }
        // An empty element, as "<params/>", stands for a record without keys.
        case Kind::record:
            return value.as<Record>() || (value.as<std::string>() && value.as<std::string>()->empty());
        case Kind::number:
        case Kind::whole: break;
    }
    const double* number = value.as<double>();
    // `otherwiseNone` lets a word or a record pass in place of a number, but not an infinite
    // number, which the next line refuses.
    if (!number) return otherwiseNone;
    if (!std::isfinite(*number)) return false;
    if (kind == Kind::whole && std::floor(*number) != *number) return false;
    // Compared as floats, because a tiny double can become the limit itself: with `least` 0, 1e-50
    // turns into 0 as a float and is refused.
    if (aboveLeast && static_cast<float>(*number) <= static_cast<float>(least)) return false;
    return *number >= least && *number <= most;
}

// With `aboveLeast` this is the first float above `least`, so that the result passes the float
// comparison in `allows`; for 0 it is about 1.4e-45.
double Rule::lowest() const {
    if (!aboveLeast) return least;
    return std::nextafter(static_cast<float>(least), std::numeric_limits<float>::infinity());
}

std::string Rule::describe() const {
    switch (kind) {
        case Kind::any: return "anything";
        case Kind::none: return "left out";
        case Kind::truth: return trueOnly ? "true" : "true or false";
        case Kind::text: return word.empty() ? "text" : fmt::format("the word \"{}\"", word);
        case Kind::record: return "a record";
        case Kind::number:
        case Kind::whole: break;
    }
    const char* what = kind == Kind::whole ? "a whole number" : "a number";
    // The extreme doubles mean no bound and are left out of the text. A whole number with `least`
    // 1 and `most` 5 reads "a whole number from 1 to 5".
    const bool hasLeast = least > std::numeric_limits<double>::lowest();
    const bool hasMost = most < std::numeric_limits<double>::max();
    const std::string range = aboveLeast && hasMost
                                  ? fmt::format("{} above {} and at most {}", what, least, most)
                              : aboveLeast          ? fmt::format("{} above {}", what, least)
                              : hasLeast && hasMost ? fmt::format("{} from {} to {}", what, least, most)
                              : hasLeast            ? fmt::format("{} of at least {}", what, least)
                              : hasMost             ? fmt::format("{} of at most {}", what, most)
                                                    : std::string(what);
    return otherwiseNone ? range + ", or anything else for none" : range;
}

// A rule for the very item wins wherever it stands in the table; one without an item serves only
// if there is no such match. Among several alike the first counts, and without any the result is
// null.
const Rule* ruleFor(KeyRules rules, std::string_view item, std::string_view path) {
    const Rule* common = nullptr;
    for (const KeyRule& rule : rules) {
        if (rule.path != path) continue;
        if (rule.item == item && !item.empty()) return &rule.rule;
        if (rule.item.empty() && !common) common = &rule.rule;
    }
    return common;
}

std::optional<Fault> firstFault(const Record& merged, const Record& base, const RuleAt& ruleAt) {
    return FaultFinder(ruleAt).inRecord(merged, base, "");
}

std::string shown(const Value& value) {
    if (const double* number = value.as<double>()) return fmt::format("{}", *number);
    if (const bool* truth = value.as<bool>()) return *truth ? "true" : "false";
    if (const std::string* text = value.as<std::string>())
        return text->empty() ? "empty" : fmt::format("\"{}\"", excerpt(*text));
    if (value.as<Record>()) return "a record";
    if (value.as<Value::List>()) return "a list";
    return "made by the game";
}

}  // namespace vex
