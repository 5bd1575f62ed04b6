#include "assets/json.h"

#include <fmt/core.h>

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

}  // namespace vex
