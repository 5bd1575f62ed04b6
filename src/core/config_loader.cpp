#include "core/config_loader.h"

#include <strings.h>

#include <cctype>
#include <charconv>

#include "engine/engine.h"

namespace vex {
namespace {

// Far deeper than any real file, and far from the end of the stack.
constexpr int deepestNesting = 200;

std::optional<double> readNumber(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    text = text.substr(0, text.find_last_not_of(blanks) + 1);

    const double sign = text.starts_with('-') ? -1 : 1;
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    // This keeps out a second sign, and "inf" and "nan", which are words here.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.'))
        return std::nullopt;

    const char* end = text.data() + text.size();
    double number = 0;
    const auto result = std::from_chars(text.data(), end, number, std::chars_format::general);
    if (result.ec != std::errc{} || result.ptr != end) return std::nullopt;
    return sign * number;
}

bool isElement(pugi::xml_node node) {
    return node.type() == pugi::node_element;
}

int depthOf(pugi::xml_node node) {
    return node ? 1 + depthOf(node.parent()) : 0;
}

Record loadConfig(const Engine& engine, const std::string& file) {
    return ConfigLoader::loadFromText(engine.readResource(file), file);
}

}  // namespace

Value ConfigLoader::typed(std::string_view text) {
    if (const auto number = readNumber(text)) return *number;
    std::string word(text);
    if (strcasecmp(word.c_str(), "true") == 0) return true;
    if (strcasecmp(word.c_str(), "false") == 0) return false;
    return word;
}

Value ConfigLoader::loadValue(const XmlFile& file, pugi::xml_node element) {
    return element.find_child(isElement) ? loadChildren(file, element) : typed(element.child_value());
}

Record ConfigLoader::loadChildren(const XmlFile& file, pugi::xml_node element) {
    if (depthOf(element) > deepestNesting) file.fail(element, "elements are nested too deeply");
    Record record;
    for (const pugi::xml_node child : element.children()) {
        if (isElement(child)) record.set(child.name(), loadValue(file, child));
    }
    return record;
}

Record ConfigLoader::loadFromText(std::string text, std::string fileName) {
    const XmlFile file(std::move(text), std::move(fileName));
    Record items;
    for (const pugi::xml_node item : file.root().children("item")) {
        if (!item.attribute("name")) file.fail(item, "an item needs a name");
        items.set(item.attribute("name").value(), loadValue(file, item));
    }
    return items;
}

Record loadPawnsConfig(const Engine& engine) {
    return loadConfig(engine, "config/pawns-config-iphone.xml");
}

Record loadPowerupsConfig(const Engine& engine) {
    return loadConfig(engine, "config/powerups-config-iphone.xml");
}

}  // namespace vex
