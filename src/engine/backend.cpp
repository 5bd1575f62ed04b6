#include "engine/backend.h"

#include <algorithm>
#include <cctype>

namespace vex {

bool isBrowserAddress(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon + 1 == url.size()) return false;
    if (std::ranges::any_of(url, [](unsigned char c) { return std::iscntrl(c); })) return false;

    // The desktop's opener takes anything else for an option or the name of a file.
    std::string scheme(url.substr(0, colon));
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyz+.-") == std::string::npos &&
           std::isalpha(scheme[0]) && scheme != "file";
}

}  // namespace vex
