/*
 * Turns parsed XML into `Record` trees and keeps the way back from a value to its element, so that
 * a late refusal can still name a line. `Reader` works down the tree: `children` asks `value` for
 * each child element, which goes back to `children` for nested elements or to `typed` for a leaf.
 * With a declaration, values are checked while they are read. `ItemFile` reads without one, and
 * `Origin` later walks a fault's path to the nearest element through `elementAt`.
 */
#include "core/config_loader.h"

#include <strings.h>

#include <fmt/core.h>

#include <any>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/log.h"
#include "engine/engine.h"

namespace vex {
namespace {

// Far deeper than any real file, and far from the end of the stack.
constexpr int deepestNesting = 200;

/// A hexadecimal whole number written with 0x, as "0x0A", or infinity if it lies beyond what the game holds;
/// nothing for any other text.
std::optional<double> readHex(std::string_view digits) {
    if (!(digits.starts_with("0x") || digits.starts_with("0X"))) return std::nullopt;
    digits.remove_prefix(2);
    if (digits.empty() || !std::isxdigit(static_cast<unsigned char>(digits[0]))) return std::nullopt;
    const char* end = digits.data() + digits.size();
    std::uint64_t number = 0;
    const auto result = std::from_chars(digits.data(), end, number, 16);
    if (result.ptr != end) return std::nullopt;
    // Seventeen hex digits, as in 0x10000000000000000, overflow 64 bits. Infinity keeps them a
    // number for the caller to judge.
    if (result.ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    return static_cast<double>(number);
}

/// The number that a text stands for, or infinity if it lies beyond what a double holds; nothing for any
/// other text.
std::optional<double> readNumber(std::string_view text, ConfigLoader::Numbers numbers) {
    constexpr std::string_view blanks = " \t\r\n";
    // For a text of blanks only both searches find nothing: the minimum empties the view, and
    // `npos + 1` wraps to 0.
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    text = text.substr(0, text.find_last_not_of(blanks) + 1);

    const double sign = text.starts_with('-') ? -1 : 1;
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    // This keeps out a second sign, and "inf" and "nan", which are words here.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.'))
        return std::nullopt;
    // Hex goes first because the decimal parse would stop at the x. "-0x0A" gives -10 here; with
    // `decimal` it stays a word.
    if (numbers == ConfigLoader::Numbers::decimalOrHex) {
        if (const auto hex = readHex(text)) return sign * *hex;
    }

    const char* end = text.data() + text.size();
    double number = 0;
    const auto result = std::from_chars(text.data(), end, number, std::chars_format::general);
    // A rest such as the "px" of "12px" makes the whole text a word. This comes before the range
    // test, so "1e999px" is a word too.
    if (result.ptr != end) return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    if (result.ec != std::errc{}) return std::nullopt;
    return sign * number;
}

bool isElement(pugi::xml_node node) {
    return node.type() == pugi::node_element;
}

int depthOf(pugi::xml_node node) {
    return node ? 1 + depthOf(node.parent()) : 0;
}

/// Builds values from elements and, where a declaration is given, holds each to the rule of its path as it is
/// read, naming the key and its owner in what it refuses.
class Reader {
public:
    using Declaration = ConfigLoader::Declaration;

    Reader(const XmlFile& file, ConfigLoader::Numbers numbers)
        : file(file), numbers(numbers), keepsHuge(true) {}
    // Here `keepsHuge` stays false: a declared value is refused at its own element, not in a later
    // check.
    Reader(const XmlFile& file, Declaration declaration)
        : file(file), declaration(std::move(declaration)), numbers(ConfigLoader::Numbers::decimal) {}

    /// `path` names the element within its item or its parent, as in "properties.speed".
    Value value(pugi::xml_node element, const std::string& path) const {
        const Rule* rule = declaration.ruleAt ? declaration.ruleAt(path) : nullptr;
        if (element.find_child(isElement)) {
            if (rule && rule->kind != Rule::Kind::record)
                refuse(element, path, fmt::format("must be {}, but is a record", rule->describe()));
            return children(element, path);
        }
        // An empty element stands for a record without keys, as in "<params/>".
        if (rule && rule->kind == Rule::Kind::record && !*element.child_value()) return Record();
        const std::optional<Value> leaf = ConfigLoader::typed(element.child_value(), numbers, keepsHuge);
        if (!leaf) refuse(element, path, "is a number out of the range that the game can hold");
        if (rule && !rule->allows(*leaf))
            refuse(element, path, fmt::format("must be {}, but is {}", rule->describe(), shown(*leaf)));
        return *leaf;
    }

    Record children(pugi::xml_node element, const std::string& path) const {
        // Tested before each descent, this bounds the recursion between `value` and `children`.
        // `depthOf` counts the document node as well, so the root element has depth 2.
        if (depthOf(element) > deepestNesting) file.fail(element, "elements are nested too deeply");
        Record record;
        for (const pugi::xml_node child : element.children()) {
            if (!isElement(child)) continue;
            const std::string key = child.name();
            // Each child is read and checked, even one that a later child of the same name
            // replaces. Under "properties", "speed" gets the path "properties.speed".
            record.set(key, value(child, path.empty() ? key : path + "." + key));
        }
        return record;
    }

private:
    [[noreturn]] void refuse(pugi::xml_node element, const std::string& path, std::string_view what) const {
        file.fail(element, fmt::format("\"{}\" of {} {}", excerpt(path), declaration.owner, what));
    }

    const XmlFile& file;
    const Declaration declaration;
    const ConfigLoader::Numbers numbers;
    const bool keepsHuge = false;
};

}  // namespace

pugi::xml_node ConfigLoader::elementAt(pugi::xml_node element, std::string_view path) {
    while (!path.empty() && element) {
        const std::string_view key = path.substr(0, path.find('.'));
        // For "properties.speed" this cuts 11 characters and leaves "speed"; the last key has no
        // dot after it, hence the minimum.
        path.remove_prefix(std::min(path.size(), key.size() + 1));
        pugi::xml_node found;
        for (const pugi::xml_node child : element.children()) {
            if (isElement(child) && std::string_view(child.name()) == key) found = child;
        }
        if (!found) return element;
        element = found;
    }
    return element;
}

std::optional<Value> ConfigLoader::typed(std::string_view text, Numbers numbers, bool keepHuge) {
    if (const auto number = readNumber(text, numbers))
        return std::isfinite(*number) || keepHuge ? std::optional<Value>(*number) : std::nullopt;
    // `strcasecmp` needs a terminated string, which a view does not promise. Only numbers are
    // trimmed: " 12 " gives 12, but " true " stays text.
    std::string word(text);
    if (strcasecmp(word.c_str(), "true") == 0) return true;
    if (strcasecmp(word.c_str(), "false") == 0) return false;
    return word;
}

Record ConfigLoader::loadChildren(const XmlFile& file, pugi::xml_node element, Numbers numbers) {
    return Reader(file, numbers).children(element, "");
}

Record ConfigLoader::loadChildren(const XmlFile& file, pugi::xml_node element,
                                  const Declaration& declaration) {
    return Reader(file, declaration).children(element, "");
}

ConfigLoader::ItemFile::ItemFile(std::string text, std::string fileName)
    : xml(std::move(text), std::move(fileName)) {
    for (const pugi::xml_node item : xml.root().children("item")) {
        if (!item.attribute("name")) xml.fail(item, "an item needs a name");
        const std::string name = item.attribute("name").value();
        items.set(name, Reader(xml, Numbers::decimal).children(item, ""));
    }
}

Origin ConfigLoader::ItemFile::originOf(std::string_view item) const {
    pugi::xml_node found;
    for (const pugi::xml_node each : xml.root().children("item")) {
        // The last match wins, as in `items`, where a later item replaces an earlier one. The
        // origin points into `xml`, so it must not outlive this `ItemFile`.
        if (std::string_view(each.attribute("name").value()) == item) found = each;
    }
    const std::string owner = fmt::format("the item \"{}\"", excerpt(item));
    return found ? Origin{&xml, found, owner} : Origin{nullptr, {}, owner};
}

Origin Origin::within(std::string_view path) const {
    // The closing dot lets prefixes join up: `within("params")` and then `within("pawn")` give
    // "params.pawn.".
    return {file, element, owner, prefix + std::string(path) + "."};
}

void Origin::refuse(const Fault& fault) const {
    // If the fault is in a key that the file leaves out, such as a speed taken from the base,
    // `elementAt` stops at "properties" and the message points there.
    const std::string path = prefix + fault.path;
    const std::string message = fmt::format("\"{}\" of {} {}", excerpt(path), owner, fault.what);
    if (!file) throw DataError(message);
    file->fail(ConfigLoader::elementAt(element, path), message);
}

}  // namespace vex
