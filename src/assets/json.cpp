#include "assets/json.h"

#include <fmt/core.h>

#include <cmath>

namespace vex {

namespace {

/// The library's id for a number beyond what a double holds.
constexpr int numberOverflow = 406;

/// "line 3, column 7" for the byte at `offset`.
std::string positionOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::size_t previousBreak = offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
    const std::size_t column = previousBreak == std::string_view::npos ? offset + 1 : offset - previousBreak;
    return fmt::format("line {}, column {}", lineAt(text, offset), column);
}

std::string describeParseError(std::string_view text, const Json::parse_error& error) {
    // The library counts a line break as the first thing of the next line; a reader looks for it at the end
    // of its own.
    const std::size_t offset = error.byte == 0 ? 0 : error.byte - 1;

    // After the position comes the kind of fault, and a fault of the lexer ends with what it read last.
    std::string_view kind = error.what();
    if (const std::size_t colon = kind.find(": "); colon != std::string_view::npos)
        kind.remove_prefix(colon + 2);
    kind = kind.substr(0, kind.find("; last read:"));
    return fmt::format("{}: {}", positionOf(text, offset), kind);
}

/// Reads a text through to its first fault and keeps where that is, for the faults whose exceptions do not
/// say.
class FaultFinder : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        fault = position;
        return false;
    }

    std::size_t fault = 0;
};

/// Where the number lies that ends just before `end`.
std::size_t startOfNumber(std::string_view text, std::size_t end) {
    std::size_t start = std::min(end, text.size());
    while (start > 0 && std::string_view("0123456789+-.eE").find(text[start - 1]) != std::string_view::npos)
        --start;
    return start;
}

/// "a number", "an object", "null".
std::string kindOf(const Json& value) {
    const std::string_view name = value.type_name();
    if (value.is_null()) return std::string(name);
    return fmt::format(
        "{} {}", std::string_view("aeiou").find(name.front()) == std::string_view::npos ? "a" : "an", name);
}

double checkedNumber(const Json& record, const std::string& key, double least, double most, bool whole,
                     std::string_view where) {
    const double value = memberIn(record, key, Json::value_t::number_float, where).get<double>();
    if (!std::isfinite(value) || value < least || value > most || (whole && value != std::floor(value))) {
        throw DataError(fmt::format("{} has a {} of {}, which is no {}number from {} to {}", where, key,
                                    value, whole ? "whole " : "", least, most));
    }
    return value;
}

}  // namespace

Json parseJson(std::string_view text, const Path& file) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw DataError(file.string() + ": " + describeParseError(text, error));
    } catch (const Json::out_of_range& error) {
        // The library quotes the number, which may be a secret made of digits.
        FaultFinder finder;
        Json::sax_parse(text, &finder);
        throw DataError(fmt::format("{}: {}: {}", file.string(),
                                    positionOf(text, startOfNumber(text, finder.fault)),
                                    error.id == numberOverflow ? "number overflow" : "a value out of range"));
    }
}

const Json& memberIn(const Json& record, const std::string& key, Json::value_t kind, std::string_view where) {
    const Json wanted(kind);
    if (!record.is_object())
        throw DataError(fmt::format("{} must be an object, but is {}", where, kindOf(record)));
    const auto found = record.find(key);
    if (found == record.end()) throw DataError(fmt::format("{} has no \"{}\"", where, key));
    // The library names each kind of number alike.
    if (std::string_view(found->type_name()) != wanted.type_name()) {
        throw DataError(fmt::format("{} has a \"{}\" that must be {}, but is {}", where, key, kindOf(wanted),
                                    kindOf(*found)));
    }
    return *found;
}

std::string textIn(const Json& record, const std::string& key, std::string_view where) {
    return memberIn(record, key, Json::value_t::string, where).get<std::string>();
}

double numberIn(const Json& record, const std::string& key, double least, double most,
                std::string_view where) {
    return checkedNumber(record, key, least, most, false, where);
}

int wholeNumberIn(const Json& record, const std::string& key, int least, int most, std::string_view where) {
    return static_cast<int>(checkedNumber(record, key, least, most, true, where));
}

}  // namespace vex
