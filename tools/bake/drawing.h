#pragma once

#include <functional>
#include <pugixml.hpp>

#include "expression.h"

namespace bake {

/// An SVG document made self-contained: every file that it refers to is copied into it.
class Drawing {
public:
    /// Loads `path`; the definitions of `commonFile` are always available to it.
    Drawing(const fs::path& path, const fs::path& commonFile);
    Drawing(const Drawing& other);

    pugi::xml_node root() const { return document.document_element(); }

    /// The elements that a list of ids and ".class" names means. A name that means none is an error.
    std::vector<pugi::xml_node> select(std::string_view selector) const;

    /// The variables that the drawing and the files it uses declare, at their default values.
    const Variables& defaults() const { return defaultVariables; }

    /// Carries out the "bake:" attributes of the whole drawing, leaving plain SVG.
    void expand(const Variables& variables);

    std::string text() const;

private:
    void expandElement(pugi::xml_node element, const Variables& outer) const;
    void expandOnce(pugi::xml_node element, const Variables& outer) const;

    pugi::xml_document document;
    Variables defaultVariables;
    /// The drawing as it was before `expand`, from which instances are copied.
    pugi::xml_document unexpanded;
};

void setAttribute(pugi::xml_node element, const std::string& name, const std::string& value);

}  // namespace bake
