#include "core/level_catalogue.h"

#include <algorithm>
#include <charconv>

#include "core/config_loader.h"

namespace vex {
namespace {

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
        set.Columns = std::max(1, element.attribute("Columns").as_int(set.Columns));
        Record config;
        for (const pugi::xml_node tree : element.children("Config"))
            config = ConfigLoader::loadChildren(file, tree);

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
        putById(sets, std::move(set), [](const LevelSet& item) { return item.Id; });
    }
    return sets;
}

}  // namespace vex
