#include "core/level_catalogue.h"

#include <algorithm>
#include <charconv>

#include <fmt/core.h>

#include "core/config_loader.h"
#include "core/key_rules.h"
#include "core/ui/level_grid_layout.h"
#include "engine/base/log.h"

namespace vex {
namespace {

/// What the game reads from a set's `Config`: the food on its plate and the picture behind it, by name.
constexpr KeyRule configRules[] = {
    {"", "Food", words()},
    {"", "Background", words()},
};

/// The columns of the level chooser's grid that fit it to its panel: enough for the set's levels in the rows
/// whose buttons and stars fit above the menu's bar, and no more side by side than the screen holds, unless
/// the set has fewer levels.
Rule columnsFor(std::size_t levels) {
    const auto mostColumns = static_cast<std::size_t>(LevelGridLayout::mostColumns());
    const auto mostRows = static_cast<std::size_t>(LevelGridLayout::mostRows());
    const double least = static_cast<double>(std::max<std::size_t>(1, (levels + mostRows - 1) / mostRows));
    // As many as an attribute reads as a whole number.
    constexpr double unbounded = 1e9;
    return whole(least, levels <= mostColumns ? unbounded : static_cast<double>(mostColumns));
}

/// Holds the set's `Columns`, or the default, to what fits its level grid to the chooser's panel.
int readColumns(const XmlFile& file, pugi::xml_node element, const LevelSet& set) {
    const std::size_t levels = set.Levels.size();
    const std::size_t mostLevels = static_cast<std::size_t>(LevelGridLayout::mostColumns()) *
                                   static_cast<std::size_t>(LevelGridLayout::mostRows());
    if (levels > mostLevels) {
        file.fail(element,
                  fmt::format("the set \"{}\" holds {} levels, but the level chooser shows {} at most",
                              set.Id, levels, mostLevels));
    }
    const pugi::xml_attribute attribute = element.attribute("Columns");
    const std::optional<Value> columns =
        attribute ? ConfigLoader::typed(attribute.value()) : std::optional<Value>(set.Columns);
    const Rule rule = columnsFor(levels);
    if (columns && rule.allows(*columns)) return static_cast<int>(*columns->as<double>());

    const double* number = columns ? columns->as<double>() : nullptr;
    const std::string is = !attribute ? fmt::format("is not given, which stands for {}", set.Columns)
                           : number   ? fmt::format("is {}", *number)
                                      : fmt::format("is {}", shown(std::string(attribute.value())));
    file.fail(element,
              fmt::format("\"Columns\" of the set \"{}\" must be {}, so that its {} level buttons stay "
                          "on the level chooser's panel with their stars, but {}",
                          set.Id, rule.describe(), levels, is));
}

/// Keeps the list in the order of its ids; an item replaces an earlier one with the same id.
template <class Item, class IdOf>
void putById(std::vector<Item>& list, Item item, IdOf idOf) {
    std::erase_if(list, [&](const Item& other) { return idOf(other) == idOf(item); });
    const auto number = [&](const Item& other) { return idNumber(idOf(other)); };
    const auto place = std::ranges::upper_bound(list, number(item), {}, number);
    list.insert(place, std::move(item));
}

}  // namespace

int idNumber(std::string_view id) {
    int number = 0;
    std::from_chars(id.data(), id.data() + id.size(), number);
    return number;
}

std::vector<LevelSet> parseLevelCatalogue(std::string text, std::string fileName) {
    std::vector<LevelSet> sets;
    if (text.find_first_not_of(" \t\r\n") == text.npos) return sets;

    const XmlFile file(std::move(text), std::move(fileName));
    const auto required = [&](pugi::xml_node element, const std::string& attribute) -> std::string {
        const char* value = element.attribute(attribute.c_str()).value();
        if (!*value) file.fail(element, std::string(element.name()) + " needs the attribute " + attribute);
        return value;
    };

    std::shared_ptr<LevelRecord> previous;
    for (const pugi::xml_node element : file.root().children("LevelSet")) {
        LevelSet set{required(element, "Id"), element.attribute("Name").value(),
                     element.attribute("Image").value()};
        Record config;
        for (const pugi::xml_node tree : element.children("Config")) {
            config = ConfigLoader::loadChildren(
                file, tree,
                {.ruleAt = [](std::string_view path) { return ruleFor(configRules, "", path); },
                 .owner = fmt::format("the set \"{}\"", excerpt(set.Id))});
        }

        for (const pugi::xml_node levels : element.children("Levels")) {
            for (const pugi::xml_node entry : levels.children("Level")) {
                const auto level = std::make_shared<LevelRecord>(
                    LevelRecord{required(entry, "Id"), entry.attribute("Name").value(),
                                required(entry, "File"), set.Id, config});
                if (previous) previous->next = level;
                previous = level;
                putById<LevelRef>(set.Levels, level, [](const LevelRef& item) { return item->Id; });
            }
        }
        set.Columns = readColumns(file, element, set);
        putById(sets, std::move(set), [](const LevelSet& item) { return item.Id; });
    }
    return sets;
}

}  // namespace vex
