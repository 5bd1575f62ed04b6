#include "services/replies.h"

#include "engine/net/url.h"

namespace vex {

std::optional<Json> parseObject(std::string_view text) {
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

bool isPlainFileName(std::string_view name) {
    constexpr std::size_t longestName = 128;
    return !name.empty() && name.size() <= longestName && !name.starts_with('.') &&
           percentEncode(name, "-._") == name;
}

}  // namespace vex
