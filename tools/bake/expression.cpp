/*
 * Evaluates the small arithmetic language of the descriptions and drawings. A parser computes the
 * value while it consumes the text, looking up variables in the caller's map and functions in a
 * fixed table, so no syntax tree is built. Substitution into text, assignments and JSON values all
 * rest on the same evaluation. Errors are thrown from deep inside the parser and gain the whole
 * expression as context on their way out.
 */
#include "expression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace bake {
namespace {

using Args = const std::vector<double>&;

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kDegree = kTurn / 360;

double unit(double x) {
    return std::clamp(x, 0.0, 1.0);
}

// Eases in and out between 0 and 1, with no slope at either end: 0.25 gives 0.15625 and 0.5 stays
// 0.5. The input should already lie in that range.
double smooth(double x) {
    return x * x * (3 - 2 * x);
}

// Rounds down rather than towards zero, so -0.25 gives 0.75 and a repeating motion has no seam at
// 0.
double fraction(double x) {
    return x - std::floor(x);
}

/// Keyframes: the time, then pairs of a time and a value.
double keyframes(Args a, bool eased) {
    // The time and its pairs make an odd count. The table's minimum of three arguments guarantees
    // that the first pair exists.
    if (a.size() % 2 == 0) fail("keyframes come in pairs of a time and a value");
    if (a[0] <= a[1]) return a[2];
    for (size_t next = 3; next < a.size(); next += 2) {
        // Finds the first key later than the time, so the keys must be in ascending order. For
        // 0.5, 0, 10, 2, 20 `along` is 0.25, which gives 12.5 straight and 11.5625 eased. A key
        // whose time has been reached is skipped, so the divisor stays above zero, and two keys at
        // one time make a jump.
        if (a[0] >= a[next]) continue;
        const double along = (a[0] - a[next - 2]) / (a[next] - a[next - 2]);
        return std::lerp(a[next - 1], a[next + 1], eased ? smooth(along) : along);
    }
    return a.back();
}

/// A number in [0, 1) that depends on the arguments alone, so that every bake scatters things alike.
double hash(Args a) {
    uint64_t state = 0;
    for (double value : a) {
        // Arguments are rounded to steps of 1/1024, so closer values can share a result. Each is
        // mixed into the state left by the one before, which makes their order count.
        state += static_cast<uint64_t>(std::llround(value * 1024)) + 0x9e3779b97f4a7c15;
        state = (state ^ (state >> 30)) * 0xbf58476d1ce4e5b9;
        state = (state ^ (state >> 27)) * 0x94d049bb133111eb;
        state ^= state >> 31;
    }
    // The top 53 bits are as many as a double holds exactly, so the largest result is just below
    // 1.
    return static_cast<double>(state >> 11) * 0x1p-53;
}

// Picks a choice by index and wraps round in both directions. With choices 10, 20 and 30, index 4
// becomes 1 and gives 20, while -1 becomes 2 and gives 30. A fractional index is cut down to a
// whole one.
double nth(Args a) {
    const auto choices = static_cast<double>(a.size() - 1);
    return a[1 + static_cast<size_t>(a[0] - choices * std::floor(a[0] / choices))];
}

struct Function {
    // Only a lower bound: further arguments are passed on, and functions with a fixed number of
    // parameters ignore them.
    size_t leastArguments;
    double (*call)(Args);
};

// "wave" counts in whole turns, whereas "sin", "cos" and "atan2" use degrees. "clamp" returns its
// upper limit if the limits are crossed. "ramp" may run downwards: ramp(5, 6, 2) is 0.25. "if" is
// an ordinary function, so both of its branches are evaluated and an unknown variable in the
// unused one still fails.
const std::map<std::string_view, Function> kFunctions = {
    {"wave", {1, [](Args a) { return std::sin(a[0] * kTurn); }}},
    {"sin", {1, [](Args a) { return std::sin(a[0] * kDegree); }}},
    {"cos", {1, [](Args a) { return std::cos(a[0] * kDegree); }}},
    {"atan2", {2, [](Args a) { return std::atan2(a[0], a[1]) / kDegree; }}},
    {"abs", {1, [](Args a) { return std::abs(a[0]); }}},
    {"sqrt", {1, [](Args a) { return std::sqrt(a[0]); }}},
    {"floor", {1, [](Args a) { return std::floor(a[0]); }}},
    {"frac", {1, [](Args a) { return fraction(a[0]); }}},
    {"min", {1, [](Args a) { return std::ranges::min(a); }}},
    {"max", {1, [](Args a) { return std::ranges::max(a); }}},
    {"clamp", {3, [](Args a) { return std::min(std::max(a[0], a[1]), a[2]); }}},
    {"mix", {3, [](Args a) { return std::lerp(a[0], a[1], a[2]); }}},
    {"ramp", {3, [](Args a) { return unit((a[0] - a[1]) / (a[2] - a[1])); }}},
    {"ease", {1, [](Args a) { return smooth(unit(a[0])); }}},
    {"easeIn", {1, [](Args a) { return std::pow(unit(a[0]), 3); }}},
    {"easeOut", {1, [](Args a) { return 1 - std::pow(1 - unit(a[0]), 3); }}},
    {"keys", {3, [](Args a) { return keyframes(a, true); }}},
    {"lin", {3, [](Args a) { return keyframes(a, false); }}},
    {"if", {3, [](Args a) { return a[0] != 0 ? a[1] : a[2]; }}},
    {"nth", {2, nth}},
    {"rand", {1, hash}},
    {"jitter", {1, [](Args a) { return 2 * hash(a) - 1; }}},
};

/// Evaluates as it reads, by recursive descent; each method is one level of precedence.
class Parser {
public:
    // Keeps a view of the text and a reference to the variables, so both must outlive the parser.
    Parser(std::string_view text, const Variables& variables) : rest(text), variables(variables) {}

    double whole() {
        const double value = comparison();
        skipSpace();
        if (!rest.empty()) fail("unexpected '{}'", rest);
        // Catches results such as 1 / 0 and sqrt(-1). Only the end result is tested, so an
        // infinity on the way is allowed.
        if (!std::isfinite(value)) fail("the value is not a finite number");
        return value;
    }

private:
    // At the end of the text the search returns npos, which the minimum turns into the remaining
    // length.
    void skipSpace() { rest.remove_prefix(std::min(rest.find_first_not_of(" \t\n"), rest.size())); }

    // Consumes the token only if it comes next, after any spaces; on a mismatch the caller can try
    // another one.
    bool take(std::string_view token) {
        skipSpace();
        if (!rest.starts_with(token)) return false;
        rest.remove_prefix(token.size());
        return true;
    }

    void close() {
        if (!take(")")) fail("')' is missing");
    }

    double comparison() {
        const double left = sum();
        // The two-character operators are tried first, because "<" would also match the start of
        // "<=" and leave the "=" behind. A comparison yields 1 or 0 and does not chain: in "1 < 2
        // < 3" the second "<" is left over and whole() rejects it.
        if (take("<=")) return left <= sum();
        if (take(">=")) return left >= sum();
        if (take("==")) return left == sum();
        if (take("!=")) return left != sum();
        if (take("<")) return left < sum();
        if (take(">")) return left > sum();
        return left;
    }

    double sum() {
        // Looping instead of recursing groups from the left, so "10 - 4 - 3" is 3.
        for (double value = product();;) {
            if (take("+")) {
                value += product();
            } else if (take("-")) {
                value -= product();
            } else {
                return value;
            }
        }
    }

    double product() {
        for (double value = power();;) {
            if (take("*")) {
                value *= power();
            } else if (take("/")) {
                value /= power();
            } else if (take("%")) {
                const double divisor = power();
                // The remainder takes the sign of the divisor, so "-1 % 4" is 3 and negative times
                // wrap properly.
                value -= divisor * std::floor(value / divisor);
            } else {
                return value;
            }
        }
    }

    double power() {
        // The minus covers the whole power, so "-2 ^ 2" is -4. The exponent comes from power()
        // again, which groups from the right, making "2 ^ 3 ^ 2" 512, and permits "2 ^ -1".
        if (take("-")) return -power();
        const double base = atom();
        return take("^") ? std::pow(base, power()) : base;
    }

    double atom() {
        if (take("(")) {
            const double value = comparison();
            close();
            return value;
        }
        if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest[0]))) return named();
        double value = 0;
        // from_chars ignores the locale, so the decimal sign is a point everywhere. It does not
        // skip spaces, but the take() above already has.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc()) fail("a number is missing at '{}'", rest);
        rest.remove_prefix(end - rest.data());
        return value;
    }

    double named() {
        const auto end =
            std::ranges::find_if(rest, [](unsigned char c) { return !std::isalnum(c) && c != '_'; });
        const std::string_view name(rest.begin(), end);
        rest.remove_prefix(name.size());
        // The bracket alone tells a function from a variable, so one name can serve as both.
        if (take("(")) return call(name);
        const auto variable = variables.find(name);
        if (variable == variables.end()) fail("no variable '{}'", name);
        return variable->second;
    }

    double call(std::string_view name) {
        const auto function = kFunctions.find(name);
        if (function == kFunctions.end()) fail("no function '{}'", name);
        // The first argument is read unconditionally, so an empty pair of brackets is an error.
        std::vector<double> arguments{comparison()};
        while (take(",")) arguments.push_back(comparison());
        close();
        if (arguments.size() < function->second.leastArguments) fail("too few arguments for '{}'", name);
        return function->second.call(arguments);
    }

    std::string_view rest;
    const Variables& variables;
};

}  // namespace

double evaluate(std::string_view expression, const Variables& variables) {
    try {
        return Parser(expression, variables).whole();
    } catch (const std::runtime_error& error) {
        // Adds the full expression to the message, since the parser reports only the spot where it
        // stopped.
        fail("{} in \"{}\"", error.what(), expression);
    }
}

double numberOf(const Json& value, const Variables& variables) {
    // true counts as 1 and false as 0. A value that is neither boolean, text nor number makes
    // get<double> throw.
    if (value.is_boolean()) return value.get<bool>();
    return value.is_string() ? evaluate(value.get<std::string>(), variables) : value.get<double>();
}

std::string interpolate(std::string_view text, const Variables& variables) {
    std::string result;
    // Each round cuts the text off behind the field it has replaced, so inserted values are not
    // searched for braces again.
    for (size_t open; (open = text.find('{')) != text.npos;) {
        const size_t close = text.find('}', open);
        if (close == text.npos) fail("'}}' is missing in \"{}\"", text);
        const std::string_view field = text.substr(open + 1, close - open - 1);
        const size_t padding = field.find('#');
        const double value = evaluate(field.substr(0, padding), variables);
        result += text.substr(0, open);
        if (padding == field.npos) {
            // Adding zero turns -0 into 0.
            result += fmt::format("{}", std::round(value * 1e4) / 1e4 + 0.0);
        } else {
            // With i at 7, "{i#4}" becomes 0007. The value is rounded to a whole number first.
            const int digits = std::stoi(std::string(field.substr(padding + 1)));
            result += fmt::format("{:0{}}", std::lround(value), digits);
        }
        text.remove_prefix(close + 1);
    }
    return result.append(text);
}

void assign(std::string_view assignments, Variables& variables) {
    for (const std::string& assignment : split(assignments, ";")) {
        const size_t equals = assignment.find('=');
        const auto name = split(assignment.substr(0, equals), " \t\n");
        // Nothing but space before the "=" means that the part is skipped, so a closing ";" does
        // no harm.
        if (name.empty()) continue;
        if (name.size() > 1 || equals == assignment.npos) fail("\"{}\" is not name = value", assignment);
        // Evaluated against the variables as they stand, so "a = a + 1" builds on the old value
        // and fails if there is none. Assignments made before a failure remain.
        const double value = evaluate(assignment.substr(equals + 1), variables);
        variables[name[0]] = value;
    }
}

}  // namespace bake
