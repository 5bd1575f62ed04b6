#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "assets/json.h"
#include "engine/backend.h"

// Care for what comes from a server, which may be anything.

namespace vex {

/// Nothing unless the text is a JSON object.
std::optional<Json> parseObject(std::string_view text);

/// A member that is a text, or a number or truth value written as one.
std::optional<std::string> textMember(const Json& object, const std::string& key);

/// Hands an address that a server or a page gave to the system's browser if it is one for the web, "http"
/// or "https"; anything else, such as a script, is logged by its scheme alone and dropped.
void openWebAddress(Backend& backend, const std::string& url);

/// Whether a name is short, harmless and names a file inside whatever folder it is looked up in.
bool isPlainFileName(std::string_view name);

}  // namespace vex
