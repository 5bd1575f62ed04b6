#include "assets/json.h"

#include <fmt/core.h>

#include <cmath>

namespace vex {

std::string describeParseError(std::string_view text, const Json::parse_error& error) {
    // The library counts a line break as the first thing of the next line; a reader looks for it at the end
    // of its own.
    const std::size_t offset = std::min<std::size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
    const std::size_t previousBreak = offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
    const std::size_t column = previousBreak == std::string_view::npos ? offset + 1 : offset - previousBreak;

    // After the position comes the kind of fault, and a fault of the lexer ends with what it read last.
    std::string_view kind = error.what();
    if (const std::size_t colon = kind.find(": "); colon != std::string_view::npos)
        kind.remove_prefix(colon + 2);
    kind = kind.substr(0, kind.find("; last read:"));
    return fmt::format("line {}, column {}: {}", lineAt(text, offset), column, kind);
}

namespace {

double checkedNumber(const Json& record, const std::string& key, double least, double most, bool whole,
                     std::string_view where) {
    const double value = record.at(key).get<double>();
    if (!std::isfinite(value) || value < least || value > most || (whole && value != std::floor(value))) {
        throw DataError(fmt::format("{} has a {} of {}, which is no {}number from {} to {}", where, key,
                                    value, whole ? "whole " : "", least, most));
    }
    return value;
}

}  // namespace

double numberIn(const Json& record, const std::string& key, double least, double most,
                std::string_view where) {
    return checkedNumber(record, key, least, most, false, where);
}

int wholeNumberIn(const Json& record, const std::string& key, int least, int most, std::string_view where) {
    return static_cast<int>(checkedNumber(record, key, least, most, true, where));
}

}  // namespace vex
