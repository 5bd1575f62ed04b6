/*
 * Parses one XML text and turns the byte offsets that pugixml keeps into line numbers, so that
 * each refusal is a DataError that begins with file and line.
 */
#include "assets/xml.h"

#include <fmt/core.h>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace vex {

XmlFile::XmlFile(std::string xml, std::string fileName) : text(std::move(xml)), name(std::move(fileName)) {
    // `load_buffer` leaves `text` as it is, so later offsets still count from its start.
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw DataError(fmt::format("{}:{}: {}", name, lineAt(text, result.offset), result.description()));
}

std::string XmlFile::where(pugi::xml_node node) const {
    return fmt::format("{}:{}", name, lineAt(text, node.offset_debug()));
}

void XmlFile::fail(pugi::xml_node node, std::string_view message) const {
    throw DataError(fmt::format("{}: {}", where(node), message));
}

}  // namespace vex
