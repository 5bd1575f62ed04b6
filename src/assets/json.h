#pragma once

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace vex {

using Json = nlohmann::json;

/// Parses a file and gives it to `read`. Whatever goes wrong, a missing key or a wrong type in `read`
/// included, becomes a DataError that names the file.
template <class Reader>
auto readJsonFile(const Path& file, Reader&& read) {
    const std::optional<std::string> text = readFile(file);
    if (!text) throw DataError("cannot read " + file.string());
    try {
        const Json document = Json::parse(*text);
        return read(document);
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();  // starts with the library's error code in brackets
        throw DataError(file.string() + ":" + std::string(message.substr(message.find(']') + 1)));
    }
}

}  // namespace vex
