#pragma once

#include <functional>

#include "assets/xml.h"
#include "core/key_rules.h"
#include "core/record.h"

namespace vex {

class Engine;

/// Reads XML into records: the pawn and power-up configurations, and every other tree of typed values.
struct ConfigLoader {
    /// How a leaf may write a number: the item tables and the catalogue take decimal numbers only, a level
    /// script also whole numbers in hexadecimal, written with 0x.
    enum class Numbers { decimal, decimalOrHex };

    /// What the values under an element are held to: the rule of each path, as in "params.limit" (null where
    /// a key may hold anything), and the words that name their owner in a message, as in `the action
    /// "ActivateSpawner"`.
    struct Declaration {
        std::function<const Rule*(std::string_view path)> ruleAt;
        std::string owner;
        Numbers numbers = Numbers::decimal;
    };

    /// Item name to item, for each `item` child of the root. `fileName` is for messages. The items are to be
    /// merged over `builtIn`: a value of another kind than the built-in one that it replaces (a word or true
    /// where a number stands, a number where a record stands) is refused, naming the line, the item and the
    /// key. A key that `rules` declares must hold what its rule allows, whatever `builtIn` holds; other keys
    /// and items that `builtIn` lacks may hold anything.
    static Record loadFromText(std::string text, std::string fileName, const Record& builtIn = {},
                               KeyRules rules = {});

    /// The record of an element's children, or its typed text if it has none.
    static Value loadValue(const XmlFile& file, pugi::xml_node element);

    /// One key for each child element; a later child replaces an earlier one of its name.
    static Record loadChildren(const XmlFile& file, pugi::xml_node element);

    /// The same, with each value held to the rule that `declaration` gives its path; a value that its rule
    /// does not allow is refused, naming the line, the key and the owner.
    static Record loadChildren(const XmlFile& file, pugi::xml_node element, const Declaration& declaration);

    /// A number or a truth value if the text reads as one, else the text; nothing for a decimal number beyond
    /// what a double holds, which must not pass for a word. Reading an element refuses that, naming the key.
    /// Where a file set `path` of the item `item`, as "properties.speed", for a message about it: the element
    /// of the path itself, or the nearest one above it that the file holds, with `isWhole` false. At each
    /// step the last element of the name, as that is the one that stands. Null if the file holds no such
    /// item.
    struct Setting {
        pugi::xml_node element;
        bool isWhole = false;
    };
    static Setting settingOf(const XmlFile& file, std::string_view item, std::string_view path);

    static std::optional<Value> typed(std::string_view text, Numbers numbers = Numbers::decimal);
};

inline constexpr const char* pawnsConfigFile = "config/pawns-config-iphone.xml";
inline constexpr const char* powerupsConfigFile = "config/powerups-config-iphone.xml";

/// The configuration files, each checked against the built-in table that it is to be merged over and against
/// the rules of its keys.
Record loadPawnsConfig(const Engine& engine, const Record& builtIn = {}, KeyRules rules = {});
Record loadPowerupsConfig(const Engine& engine, const Record& builtIn = {}, KeyRules rules = {});

}  // namespace vex
