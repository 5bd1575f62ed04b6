#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

namespace fs = std::filesystem;

/// Objects keep the order they were written in: the order of an artist's edits matters.
using Json = nlohmann::ordered_json;

template <typename... Args>
[[noreturn]] void fail(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

/// The non-empty pieces of `text` between any of the `separators`.
inline std::vector<std::string> split(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    for (size_t begin = text.find_first_not_of(separators); begin != text.npos;) {
        const size_t end = text.find_first_of(separators, begin);
        pieces.emplace_back(text.substr(begin, end - begin));
        begin = text.find_first_not_of(separators, end);
    }
    return pieces;
}

/// A field that may be absent, one value or a list of values, as a list.
inline Json listOf(const Json& object, const char* key) {
    if (!object.contains(key)) return Json::array();
    return object[key].is_array() ? object[key] : Json::array({object[key]});
}

}  // namespace bake
