#include "assets/string_table.h"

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

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (auto at = text.find(what); at != text.npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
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
            replaceAll(text, "${" + std::string(define.attribute("name").value()) + "}",
                       define.child_value());
        }
        texts[entry.attribute("key").value()] = std::move(text);
    }
}

std::string_view StringTable::lookUp(std::string_view key) const {
    const auto found = texts.find(key);
    return found == texts.end() ? key : found->second;
}

}  // namespace vex
