#pragma once

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace vex {

using Json = nlohmann::json;

/// Where the text is no JSON and what kind of fault it is, such as "line 3, column 7: syntax error while
/// parsing object key - unexpected '}'; expected string literal", without a word of the text itself.
std::string describeParseError(std::string_view text, const Json::parse_error& error);

/// The number under `key` of a record, if it is finite and from `least` to `most`. Anything else throws a
/// DataError that starts with `where` (the file and the entry) and says which key holds what.
double numberIn(const Json& record, const std::string& key, double least, double most,
                std::string_view where);

/// The same for a number that must also be whole.
int wholeNumberIn(const Json& record, const std::string& key, int least, int most, std::string_view where);

/// Parses a file and gives it to `read`. Whatever goes wrong, a missing key or a wrong type in `read`
/// included, becomes a DataError that names the file.
///
/// A text that is no JSON is told by its line, column and kind of fault, and never quoted: the file may hold
/// secrets.
template <class Reader>
auto readJsonFile(const Path& file, Reader&& read, Source source = Source::plainFile) {
    const std::optional<std::string> text = readFile(file, source);
    if (!text) throw DataError("cannot read " + file.string());
    try {
        const Json document = Json::parse(*text);
        return read(document);
    } catch (const Json::parse_error& error) {
        throw DataError(file.string() + ": " + describeParseError(*text, error));
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();  // starts with the library's error code in brackets
        throw DataError(file.string() + ":" + std::string(message.substr(message.find(']') + 1)));
    }
}

}  // namespace vex
