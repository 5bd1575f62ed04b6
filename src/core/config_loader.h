#pragma once

#include "assets/xml.h"
#include "core/record.h"

namespace vex {

class Engine;

/// Reads XML into records: the pawn and power-up configurations, and every other tree of typed values.
struct ConfigLoader {
    /// Item name to item, for each `item` child of the root. `fileName` is for messages.
    static Record loadFromText(std::string text, std::string fileName);

    /// The record of an element's children, or its typed text if it has none.
    static Value loadValue(const XmlFile& file, pugi::xml_node element);

    /// One key for each child element; a later child replaces an earlier one of its name.
    static Record loadChildren(const XmlFile& file, pugi::xml_node element);

    /// A number or a truth value if the text reads as one, else the text; nothing for a decimal number beyond
    /// what a double holds, which must not pass for a word. Reading an element refuses that, naming the key.
    static std::optional<Value> typed(std::string_view text);
};

Record loadPawnsConfig(const Engine& engine);
Record loadPowerupsConfig(const Engine& engine);

}  // namespace vex
