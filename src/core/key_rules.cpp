#include "core/key_rules.h"

#include <fmt/core.h>

#include <cmath>

namespace vex {
namespace {

constexpr double unbounded = std::numeric_limits<double>::max();

}  // namespace

bool Rule::allows(const Value& value) const {
    switch (kind) {
        case Kind::none: return false;
        case Kind::truth: return value.as<bool>() != nullptr;
        case Kind::text: {
            const auto* text = value.as<std::string>();
            return text && (word.empty() || *text == word);
        }
        case Kind::record: return value.as<Record>() != nullptr;
        case Kind::number:
        case Kind::whole: break;
    }
    const double* number = value.as<double>();
    if (!number || !std::isfinite(*number)) return false;
    if (kind == Kind::whole && std::floor(*number) != *number) return false;
    return (aboveLeast ? *number > least : *number >= least) && *number <= most;
}

std::string Rule::describe() const {
    switch (kind) {
        case Kind::none: return "left out";
        case Kind::truth: return "true or false";
        case Kind::text: return word.empty() ? "text" : fmt::format("the word \"{}\"", word);
        case Kind::record: return "a record";
        case Kind::number:
        case Kind::whole: break;
    }
    const char* what = kind == Kind::whole ? "a whole number" : "a number";
    const bool hasLeast = least > -unbounded;
    const bool hasMost = most < unbounded;
    if (aboveLeast && hasMost) return fmt::format("{} above {} and at most {}", what, least, most);
    if (aboveLeast) return fmt::format("{} above {}", what, least);
    if (hasLeast && hasMost) return fmt::format("{} from {} to {}", what, least, most);
    if (hasLeast) return fmt::format("{} of at least {}", what, least);
    if (hasMost) return fmt::format("{} of at most {}", what, most);
    return what;
}

const Rule* ruleFor(KeyRules rules, std::string_view item, std::string_view path) {
    const Rule* common = nullptr;
    for (const KeyRule& rule : rules) {
        if (rule.path != path) continue;
        if (rule.item == item && !item.empty()) return &rule.rule;
        if (rule.item.empty() && !common) common = &rule.rule;
    }
    return common;
}

}  // namespace vex
