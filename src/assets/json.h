#pragma once

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace vex {

using Json = nlohmann::json;

/// The document of a text read from `file`. A text that is no JSON, or has a number beyond what a double
/// holds, throws a DataError that names the file and tells the line, the column and the kind of fault, such
/// as "line 3, column 7: syntax error while parsing object key - unexpected '}'; expected string literal",
/// without a word of the text itself: the file may hold secrets.
Json parseJson(std::string_view text, const Path& file);

/// The member `key` of the object `record`, if it is of the kind of `kind` (any number will do for a number).
/// Anything else throws a DataError that starts with `where` (the file and the entry) and names the key, as
/// in "…: the entry "SmallBug" has a "start" that must be a number, but is a string", or says that `record`
/// is no object.
const Json& memberIn(const Json& record, const std::string& key, Json::value_t kind, std::string_view where);

/// The text under `key`, as `memberIn` finds it.
std::string textIn(const Json& record, const std::string& key, std::string_view where);

/// The number under `key` of a record, if it is finite and from `least` to `most`. Anything else throws a
/// DataError that starts with `where` (the file and the entry) and says which key holds what.
double numberIn(const Json& record, const std::string& key, double least, double most,
                std::string_view where);

/// The same for a number that must also be whole.
int wholeNumberIn(const Json& record, const std::string& key, int least, int most, std::string_view where);

/// Parses a file (`parseJson`) of at most `most` bytes and gives it to `read`. Whatever goes wrong, a missing
/// key or a wrong type in `read` included, becomes a DataError that names the file.
template <class Reader>
auto readJsonFile(const Path& file, Reader&& read, Source source = Source::plainFile,
                  std::size_t most = std::numeric_limits<std::size_t>::max()) {
    const Json document = parseJson(readNeededFile(file, source, most), file);
    try {
        return read(document);
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();  // starts with the library's error code in brackets
        throw DataError(file.string() + ":" + std::string(message.substr(message.find(']') + 1)));
    }
}

}  // namespace vex
