/*
 * Screens text, addresses and file names that arrive from outside before the game uses them. What
 * does not pass comes back as an empty optional or false, or is logged and dropped.
 */
#include "services/replies.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "engine/net/url.h"

namespace vex {

std::optional<Json> parseObject(std::string_view text) {
    // With exceptions off, broken text parses to a discarded value, which is no object either.
    Json document = Json::parse(text, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    return std::optional<Json>(std::in_place, std::move(document));
}

std::optional<std::string> textMember(const Json& object, const std::string& key) {
    const auto member = object.find(key);
    if (member == object.end()) return std::nullopt;
    if (member->is_string()) return member->get<std::string>();
    if (member->is_number() || member->is_boolean()) return member->dump();
    return std::nullopt;
}

void openWebAddress(Backend& backend, const std::string& url) {
    const std::size_t colon = url.find(':');
    std::string scheme = url.substr(0, colon == std::string::npos ? 0 : colon);
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "http" || scheme == "https") return backend.openUrl(url);
    // The rest of the address may carry anything, a player's data included.
    constexpr std::size_t longestScheme = 32;
    const bool isScheme =
        !scheme.empty() && scheme.size() <= longestScheme &&
        scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+.-") == std::string::npos;
    logWarning(isScheme ? fmt::format("refused to open a \"{}\" address from an ad", scheme)
                        : "refused to open an ad's address that has no scheme");
}

bool isPlainFileName(std::string_view name) {
    constexpr std::size_t longestName = 128;
    // Ruling out a leading dot keeps ".." away, and a name that percent-encoding would alter, such
    // as one with a slash, fails the comparison.
    return !name.empty() && name.size() <= longestName && !name.starts_with('.') &&
           percentEncode(name, "-._") == name;
}

}  // namespace vex
