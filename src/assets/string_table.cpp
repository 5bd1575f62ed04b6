#include "assets/string_table.h"

#include <fmt/core.h>

#include <sstream>

#include "assets/xml.h"
#include "engine/engine.h"

namespace vex {
namespace {

std::string contentOf(pugi::xml_node entry) {
    if (entry.first_child().type() != pugi::node_element) return entry.child_value();
    std::ostringstream markup;
    entry.first_child().print(markup, "", pugi::format_raw);
    return markup.str();
}

/// Far longer than any text of the game (the longest help card is near 1,100 bytes), and still quick to
/// build: defines that name each other twice over would otherwise double a text with each of them.
constexpr std::size_t longestText = 64 * 1024;

/// Puts `with` in place of every `what` in one pass, or gives false where the text would grow too long.
bool replaceAll(std::string& text, std::string_view what, std::string_view with) {
    std::size_t at = text.find(what);
    if (at == text.npos) return true;
    std::string result;
    std::size_t from = 0;
    for (; at != text.npos; at = text.find(what, from)) {
        result.append(text, from, at - from).append(with);
        from = at + what.size();
        if (result.size() > longestText) return false;
    }
    result.append(text, from);
    if (result.size() > longestText) return false;
    text = std::move(result);
    return true;
}

}  // namespace

std::string formatText(std::string_view text, std::span<const std::string> arguments) {
    std::string result;
    while (!text.empty()) {
        if (text.starts_with("%%")) {
            result += '%';
            text.remove_prefix(2);
        } else if ((text.starts_with("%s") || text.starts_with("%d")) && !arguments.empty()) {
            result += arguments.front();
            arguments = arguments.subspan(1);
            text.remove_prefix(2);
        } else {
            result += text.front();
            text.remove_prefix(1);
        }
    }
    return result;
}

StringTable::StringTable(const Engine& engine, std::string_view language) {
    const std::string name = "locale/locale_" + std::string(language) + ".xml";
    const XmlFile file(engine.readResource(name), name);
    for (const pugi::xml_node entry : file.root().children("string")) {
        if (!entry.attribute("key")) file.fail(entry, "a string needs a key");
        std::string text = contentOf(entry);
        for (const pugi::xml_node define : file.root().children("define")) {
            if (!replaceAll(text, "${" + std::string(define.attribute("name").value()) + "}",
                            define.child_value())) {
                file.fail(entry, fmt::format("the text of \"{}\" grows past {} bytes with its defines",
                                             entry.attribute("key").value(), longestText));
            }
        }
        texts[entry.attribute("key").value()] = std::move(text);
    }
}

std::string_view StringTable::lookUp(std::string_view key) const {
    const auto found = texts.find(key);
    return found == texts.end() ? key : found->second;
}

}  // namespace vex
