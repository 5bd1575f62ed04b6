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
    if (result.ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    return static_cast<double>(number);
}

/// The number that a text stands for, or infinity if it lies beyond what a double holds; nothing for any
/// other text.
std::optional<double> readNumber(std::string_view text, ConfigLoader::Numbers numbers) {
    constexpr std::string_view blanks = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    text = text.substr(0, text.find_last_not_of(blanks) + 1);

    const double sign = text.starts_with('-') ? -1 : 1;
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    // This keeps out a second sign, and "inf" and "nan", which are words here.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.'))
        return std::nullopt;
    if (numbers == ConfigLoader::Numbers::decimalOrHex) {
        if (const auto hex = readHex(text)) return sign * *hex;
    }

    const char* end = text.data() + text.size();
    double number = 0;
    const auto result = std::from_chars(text.data(), end, number, std::chars_format::general);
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

Record loadConfig(const Engine& engine, const std::string& file, const Record& builtIn, KeyRules rules) {
    return ConfigLoader::loadFromText(engine.readResource(file), file, builtIn, rules);
}

template <class... Kinds>
bool holdOneOf(const Value& one, const Value& other) {
    return ((one.as<Kinds>() && other.as<Kinds>()) || ...);
}

bool isSameKind(const Value& one, const Value& other) {
    return holdOneOf<double, bool, std::string, Record, Value::List>(one, other);
}

/// "a number", "true or false", "text", as a message names the kind of a value.
std::string kindOf(const Value& value) {
    if (value.as<double>()) return "a number";
    if (value.as<bool>()) return "true or false";
    if (const auto* text = value.as<std::string>()) return text->empty() ? "empty" : "text";
    if (value.as<Record>()) return "a record";
    return "a list";
}

/// Builds values from elements, holds each to the rule of its path, and names the key, and its owner if
/// there is one, in what it refuses.
class Reader {
public:
    using Declaration = ConfigLoader::Declaration;

    explicit Reader(const XmlFile& file, Declaration declaration = {})
        : file(file), declaration(std::move(declaration)) {}

    /// The rules of `rules` for the item `item`, which messages name.
    Reader(const XmlFile& file, const std::string& item, KeyRules rules)
        : Reader(file, {.ruleAt = [item, rules](std::string_view path) { return ruleFor(rules, item, path); },
                        .owner = fmt::format("the item \"{}\"", excerpt(item))}) {}

    /// `path` names the element within its item or its parent, as in "properties.speed". The value must be of
    /// the kind of the built-in value that it will replace, `replaced`, if there is one: else the merge would
    /// put a word where the game reads a number, and the game would take it for 0.
    Value value(pugi::xml_node element, const std::string& path, const Value& replaced) const {
        const Rule* rule = declaration.ruleAt ? declaration.ruleAt(path) : nullptr;
        if (element.find_child(isElement)) {
            if (rule && rule->kind != Rule::Kind::record)
                refuse(element, path, fmt::format("must be {}, but is a record", rule->describe()));
            expectKindOf(Record(), element, path, replaced);
            const Record* builtIn = replaced.as<Record>();
            return children(element, path, builtIn ? *builtIn : Record());
        }
        // An empty element stands for a record without keys, as in "<params/>".
        if (rule && rule->kind == Rule::Kind::record && !*element.child_value()) return Record();
        const std::optional<Value> leaf = ConfigLoader::typed(element.child_value(), declaration.numbers);
        if (!leaf) refuse(element, path, "is a number out of the range that the game can hold");
        if (!rule) {
            expectKindOf(*leaf, element, path, replaced);
        } else if (!rule->allows(*leaf)) {
            const double* number = leaf->as<double>();
            const bool showsNumber = rule->kind == Rule::Kind::number || rule->kind == Rule::Kind::whole ||
                                     rule->kind == Rule::Kind::none;
            const bool isOtherWord = rule->kind == Rule::Kind::text && leaf->as<std::string>();
            refuse(element, path,
                   fmt::format("must be {}, but is {}", rule->describe(),
                               number && showsNumber ? fmt::format("{}", *number)
                               : isOtherWord         ? "another word"
                                                     : kindOf(*leaf)));
        }
        return *leaf;
    }

    Record children(pugi::xml_node element, const std::string& path, const Record& builtIn) const {
        if (depthOf(element) > deepestNesting) file.fail(element, "elements are nested too deeply");
        Record record;
        for (const pugi::xml_node child : element.children()) {
            if (!isElement(child)) continue;
            const std::string key = child.name();
            record.set(key, value(child, path.empty() ? key : path + "." + key, builtIn[key]));
        }
        return record;
    }

private:
    void expectKindOf(const Value& value, pugi::xml_node element, const std::string& path,
                      const Value& replaced) const {
        if (replaced.isEmpty() || isSameKind(value, replaced)) return;
        // Sounds, layers, sprite sets and the like: no text of a file stands for them.
        if (replaced.as<std::any>())
            refuse(element, path, "is made by the game itself, and this file cannot set it");
        refuse(element, path, fmt::format("must be {}, but is {}", kindOf(replaced), kindOf(value)));
    }

    [[noreturn]] void refuse(pugi::xml_node element, const std::string& path, std::string_view what) const {
        const std::string& owner = declaration.owner;
        if (owner.empty()) file.fail(element, fmt::format("\"{}\" {}", excerpt(path), what));
        if (path.empty()) file.fail(element, fmt::format("{} {}", owner, what));
        file.fail(element, fmt::format("\"{}\" of {} {}", excerpt(path), owner, what));
    }

    const XmlFile& file;
    const Declaration declaration;
};

}  // namespace

ConfigLoader::Setting ConfigLoader::settingOf(const XmlFile& file, std::string_view item,
                                              std::string_view path) {
    const auto lastOf = [](pugi::xml_node parent, auto matches) {
        pugi::xml_node found;
        for (const pugi::xml_node child : parent.children()) {
            if (isElement(child) && matches(child)) found = child;
        }
        return found;
    };
    Setting setting{lastOf(file.root(),
                           [&](pugi::xml_node child) {
                               return std::string_view(child.name()) == "item" &&
                                      std::string_view(child.attribute("name").value()) == item;
                           }),
                    true};
    if (!setting.element) return {};
    while (!path.empty()) {
        const std::string_view key = path.substr(0, path.find('.'));
        path.remove_prefix(std::min(path.size(), key.size() + 1));
        const pugi::xml_node child = lastOf(
            setting.element, [&](pugi::xml_node each) { return std::string_view(each.name()) == key; });
        if (!child) return {setting.element, false};
        setting.element = child;
    }
    return setting;
}

std::optional<Value> ConfigLoader::typed(std::string_view text, Numbers numbers) {
    if (const auto number = readNumber(text, numbers))
        return std::isfinite(*number) ? std::optional<Value>(*number) : std::nullopt;
    std::string word(text);
    if (strcasecmp(word.c_str(), "true") == 0) return true;
    if (strcasecmp(word.c_str(), "false") == 0) return false;
    return word;
}

Value ConfigLoader::loadValue(const XmlFile& file, pugi::xml_node element) {
    return Reader(file).value(element, element.name(), {});
}

Record ConfigLoader::loadChildren(const XmlFile& file, pugi::xml_node element) {
    return Reader(file).children(element, "", {});
}

Record ConfigLoader::loadChildren(const XmlFile& file, pugi::xml_node element,
                                  const Declaration& declaration) {
    return Reader(file, declaration).children(element, "", {});
}

Record ConfigLoader::loadFromText(std::string text, std::string fileName, const Record& builtIn,
                                  KeyRules rules) {
    const XmlFile file(std::move(text), std::move(fileName));
    Record items;
    for (const pugi::xml_node item : file.root().children("item")) {
        if (!item.attribute("name")) file.fail(item, "an item needs a name");
        const std::string name = item.attribute("name").value();
        items.set(name, Reader(file, name, rules).value(item, "", builtIn[name]));
    }
    return items;
}

Record loadPawnsConfig(const Engine& engine, const Record& builtIn, KeyRules rules) {
    return loadConfig(engine, pawnsConfigFile, builtIn, rules);
}

Record loadPowerupsConfig(const Engine& engine, const Record& builtIn, KeyRules rules) {
    return loadConfig(engine, powerupsConfigFile, builtIn, rules);
}

}  // namespace vex
