#include "level/script/level_logic.h"

#include <fmt/core.h>

#include "core/config_loader.h"
#include "engine/base/log.h"

namespace vex {
namespace {

[[noreturn]] void fail(const std::string& where, const std::string& message) {
    throw DataError(where + ": " + message);
}

struct ScriptChecks {
    const LevelLogic::ArgumentRules& rules;
    const LevelLogic::ActionCheck& check;
};

LevelAction loadAction(const XmlFile& file, pugi::xml_node element, const ScriptChecks& checks) {
    LevelAction action{.name = element.attribute("name").value(),
                       .objectType = element.attribute("objectType").value(),
                       .objectName = element.attribute("objectName").value(),
                       .where = file.where(element)};
    const auto ruleAt = [&](std::string_view path) {
        return checks.rules ? checks.rules(action, path) : nullptr;
    };
    action.arguments =
        ConfigLoader::loadChildren(file, element,
                                   {.ruleAt = ruleAt,
                                    .owner = fmt::format("the action \"{}\"", excerpt(action.name)),
                                    .numbers = ConfigLoader::Numbers::decimalOrHex});
    if (checks.check) {
        try {
            checks.check(action);
        } catch (const DataError& error) {
            file.fail(element, error.what());
        }
    }
    return action;
}

LevelEvent loadEvent(const XmlFile& file, pugi::xml_node element, const ScriptChecks& checks) {
    LevelEvent event{.name = element.attribute("name").value(), .where = file.where(element)};
    for (const pugi::xml_node action : element.children("Action"))
        event.actions.push_back(loadAction(file, action, checks));
    return event;
}

}  // namespace

void LevelLogic::loadFromText(std::string text, std::string fileName, const ArgumentRules& rules,
                              const ActionCheck& check) {
    const XmlFile file(std::move(text), std::move(fileName));
    const ScriptChecks checks{rules, check};
    for (const pugi::xml_node event : file.root().children("Event")) addEvent(loadEvent(file, event, checks));
}

void LevelLogic::addEvent(LevelEvent event) {
    if (event.name.empty()) fail(event.where, "Event name must be a non empty string! Got: \"\"");
    const std::string name = event.name;
    events[name] = std::move(event);
}

void LevelLogic::invokeEvent(std::string_view name, DefaultObject* raiser) {
    const auto found = events.find(name);
    if (found == events.end()) return;
    const LevelEvent& event = found->second;
    if (!event.builtIn && event.actions.empty())
        fail(event.where, "There is no actions define for event: " + event.name);

    eventRaised.emit(event.name);
    if (event.builtIn) event.builtIn(raiser);
    for (const LevelAction& action : event.actions) run(action);
}

void LevelLogic::run(const LevelAction& action) {
    if (action.name.empty()) fail(action.where, "Action name must be a non empty string! Got: \"\"");
    try {
        dispatch(action);
    } catch (const DataError& error) {
        fail(action.where, error.what());
    }
}

}  // namespace vex
