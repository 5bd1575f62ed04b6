#pragma once

#include <map>

#include "common.h"

namespace bake {

using Variables = std::map<std::string, double, std::less<>>;

/// The value of an arithmetic expression such as "20 * wave(t + 0.5)"; art/README.md lists the functions.
double evaluate(std::string_view expression, const Variables& variables);

/// The value of a JSON number, or of a JSON text holding an expression.
double numberOf(const Json& value, const Variables& variables);

/// `text` with each "{expression}" replaced by its value; "{expression#4}" is padded to four digits.
std::string interpolate(std::string_view text, const Variables& variables);

/// Carries out "a = 1; b = a * 2" on `variables`.
void assign(std::string_view assignments, Variables& variables);

}  // namespace bake
