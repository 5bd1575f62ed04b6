#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace vex {

/// A parsed XML text that can say where in its file an element stands.
class XmlFile {
public:
    /// Throws a DataError with the name and the line if the text is malformed or has no root element.
    XmlFile(std::string text, std::string name);

    pugi::xml_node root() const { return document.document_element(); }

    /// The file and the line, as in "levels/level_01.xml:12".
    std::string where(pugi::xml_node node) const;

    /// Throws a DataError that points at the element.
    [[noreturn]] void fail(pugi::xml_node node, std::string_view message) const;

private:
    std::string text;
    std::string name;
    pugi::xml_document document;
};

}  // namespace vex
