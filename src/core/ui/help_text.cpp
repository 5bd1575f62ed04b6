/*
 * Turns a translated help text, written as XML, into text widgets in a new group. createHelpText()
 * looks up the key, parseHelpText() reads each `Line` under the root element into a HelpLine, and
 * each of those becomes one widget. Bad input falls back instead of failing: XML that does not
 * parse gives no lines, so the group stays empty, and an unreadable number or colour gets a
 * default.
 */
#include "core/ui/help_text.h"

#include <charconv>
#include <pugixml.hpp>

#include "core/ui/widgets.h"

namespace vex {
namespace {

// Applied after the size has been capped, so a line of size 20 is made at 17 and the largest
// possible at 340.
constexpr float letteringFactor = 0.85f;

// Far more than fits on a card; a slip in a translation must not ask for a giant texture.
constexpr float largestSize = 400;

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    // For text of blanks only, min() turns npos into the full length, and below npos + 1 wraps to
    // 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

/// 0 unless the attribute is a finite number.
float numberOf(pugi::xml_attribute attribute) {
    std::string_view text = trimmed(attribute.value());
    // from_chars() takes a minus sign but no plus. It also stops at the first character that does
    // not fit, hence the test for the end below: "+12" gives 12, but "12px" gives 0.
    if (text.starts_with('+')) text.remove_prefix(1);
    float number = 0;
    const char* end = text.data() + text.size();
    return std::from_chars(text.data(), end, number).ptr == end && std::isfinite(number) ? number : 0;
}

HelpLine readLine(pugi::xml_node node) {
    HelpLine line;
    line.font = node.attribute("Font").as_string(systemFont);
    line.color = hex2rgb(node.attribute("TextColor").value());
    // A missing, unreadable or smaller size leaves the one that HelpLine starts with.
    if (const float size = numberOf(node.attribute("Size")); size >= 1) {
        line.size = std::min(size, largestSize);
    }

    const std::string_view align = node.attribute("Align").value();
    if (align == "left") line.align = Align::left;
    if (align == "right") line.align = Align::right;

    // If there are several, the last one counts, and a coordinate it lacks becomes 0.
    for (const pugi::xml_node position : node.children("Position")) {
        line.position = {numberOf(position.attribute("X")), numberOf(position.attribute("Y"))};
    }
    for (const pugi::xml_node text : node.children("Text")) {
        // A blank `Text` does not replace an earlier filled one; the text is kept with its outer
        // blanks.
        if (!trimmed(text.child_value()).empty()) line.text = text.child_value();
    }
    return line;
}

}  // namespace

Color hex2rgb(std::string_view text) {
    std::string digits(text);
    std::erase(digits, '#');
    // Short text is padded with null characters, which are not hex digits, so an incomplete pair
    // becomes 255: "#ff80" gives 255, 128, 255, and an empty text gives white.
    digits.resize(6);
    const auto component = [&](int index) -> std::uint8_t {
        const char* pair = digits.data() + 2 * index;
        std::uint8_t value = 0;
        return std::from_chars(pair, pair + 2, value, 16).ptr == pair + 2 ? value : 255;
    };
    return {component(0), component(1), component(2)};
}

std::vector<HelpLine> parseHelpText(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)) return {};
    std::vector<HelpLine> lines;
    for (const pugi::xml_node node : document.document_element().children("Line")) {
        lines.push_back(readLine(node));
    }
    return lines;
}

Group& createHelpText(Game& game, Group& parent, std::string_view key) {
    Group& group = parent.add<Group>();
    for (const HelpLine& line : parseHelpText(game.translate(key))) {
        group.addAt<RetinaText>(line.position, RetinaTextParams{.text = line.text,
                                                                .font = line.font,
                                                                .size = line.size * letteringFactor,
                                                                .textColor = line.color,
                                                                .align = line.align});
    }
    return group;
}

}  // namespace vex
