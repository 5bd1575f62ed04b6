#pragma once

#include <functional>

#include "assets/xml.h"
#include "core/key_rules.h"
#include "core/record.h"

namespace vex {

class Engine;

/// The element of a file that a record was read from, to point at the one that set a value of it in what the
/// game refuses.
struct Origin {
    const XmlFile* file = nullptr;
    pugi::xml_node element;
    /// The words that name the record in a message, as in `the item "SmallBug"`.
    std::string owner;
    /// What stands before a fault's path within `element`, as "params.pawn." for a spawner's pawn.
    std::string prefix;

    /// The same record further in, as the larva that a mama carries at "properties.larva.".
    Origin within(std::string_view path) const;

    /// Throws a DataError that names the file and the line of the element that set the faulty value, or of
    /// the nearest element above it that the file holds, the key and the owner.
    [[noreturn]] void refuse(const Fault& fault) const;
};

/// Reads XML into records: the pawn and power-up configurations, and every other tree of typed values.
struct ConfigLoader {
    /// How a leaf may write a number: the item tables and the catalogue take decimal numbers only, a level
    /// script also whole numbers in hexadecimal, written with 0x.
    enum class Numbers { decimal, decimalOrHex };

    /// What the values under an element are held to as they are read: the rule of each path, as in "Food"
    /// (null where a key may hold anything), and the words that name their owner in a message, as in `the
    /// set "1"`.
    struct Declaration {
        std::function<const Rule*(std::string_view path)> ruleAt;
        std::string owner;
    };

    /// A file of items, as the pawn and power-up tables are: item name to item, for each `item` child of the
    /// root, and where each came from. A later item of a name replaces an earlier one. Nothing is held to a
    /// rule here: each record is checked once it is merged over what it changes.
    struct ItemFile {
        ItemFile(std::string text, std::string fileName);

        /// Where the item came from; an origin without a file if the file holds no such item.
        Origin originOf(std::string_view item) const;

        XmlFile xml;
        Record items;
    };

    static Record loadFromText(std::string text, std::string fileName) {
        return ItemFile(std::move(text), std::move(fileName)).items;
    }

    /// One key for each child element; a later child replaces an earlier one of its name. Numbers beyond what
    /// the game holds are kept as infinite, for the check of the merged record to refuse with the key's rule.
    static Record loadChildren(const XmlFile& file, pugi::xml_node element, Numbers numbers);

    /// The same, with each value held to the rule that `declaration` gives its path as it is read; a value
    /// that its rule does not allow is refused, naming the line, the key and the owner.
    static Record loadChildren(const XmlFile& file, pugi::xml_node element, const Declaration& declaration);

    /// The element at `path` under `element`, as "properties.speed", or the nearest one above it that the
    /// file holds. At each step the last element of the name, as that is the one that stands.
    static pugi::xml_node elementAt(pugi::xml_node element, std::string_view path);

    /// A number or a truth value if the text reads as one, else the text; nothing for a decimal number beyond
    /// what a double holds, which must not pass for a word, unless `keepHuge` keeps it as an infinite number.
    static std::optional<Value> typed(std::string_view text, Numbers numbers = Numbers::decimal,
                                      bool keepHuge = false);
};

inline constexpr const char* pawnsConfigFile = "config/pawns-config-iphone.xml";
inline constexpr const char* powerupsConfigFile = "config/powerups-config-iphone.xml";

}  // namespace vex
