/*
 * Reads a script's XML into events held by name, and on a raised name runs the event's handler and
 * then its actions, in order. Each action goes to `dispatch`, which knows the game's objects.
 * Arguments can be checked while loading, but empty action names and events without actions come
 * to light only when raised.
 */
#include "level/script/level_logic.h"

#include <fmt/core.h>

#include "core/config_loader.h"
#include "engine/base/log.h"

namespace vex {
namespace {

[[noreturn]] void fail(const std::string& where, const std::string& message) {
    throw DataError(where + ": " + message);
}

LevelAction loadAction(const XmlFile& file, pugi::xml_node element, const LevelLogic::ActionCheck& check) {
    LevelAction action{.name = element.attribute("name").value(),
                       .objectType = element.attribute("objectType").value(),
                       .objectName = element.attribute("objectName").value(),
                       .where = file.where(element)};
    action.arguments = ConfigLoader::loadChildren(file, element, ConfigLoader::Numbers::decimalOrHex);
    // The origin points to `file`, which is gone once `loadFromText` returns, so the check must
    // not keep it.
    if (check) check(action, {&file, element, fmt::format("the action \"{}\"", excerpt(action.name))});
    return action;
}

LevelEvent loadEvent(const XmlFile& file, pugi::xml_node element, const LevelLogic::ActionCheck& check) {
    LevelEvent event{.name = element.attribute("name").value(), .where = file.where(element)};
    for (const pugi::xml_node action : element.children("Action"))
        event.actions.push_back(loadAction(file, action, check));
    return event;
}

}  // namespace

void LevelLogic::loadFromText(std::string text, std::string fileName, const ActionCheck& check) {
    const XmlFile file(std::move(text), std::move(fileName));
    for (const pugi::xml_node event : file.root().children("Event")) addEvent(loadEvent(file, event, check));
}

void LevelLogic::addEvent(LevelEvent event) {
    if (event.name.empty()) fail(event.where, "Event name must be a non empty string! Got: \"\"");
    const std::string name = event.name;
    // Of two events with one name, the later replaces the earlier whole; their actions are not
    // joined.
    events[name] = std::move(event);
}

void LevelLogic::invokeEvent(std::string_view name, DefaultObject* raiser) {
    const auto found = events.find(name);
    if (found == events.end()) return;
    const LevelEvent& event = found->second;
    if (!event.builtIn && event.actions.empty())
        fail(event.where, "There is no actions define for event: " + event.name);

    // Listeners hear of the event before its handler and actions have changed anything.
    eventRaised.emit(event.name);
    if (event.builtIn) event.builtIn(raiser);
    for (const LevelAction& action : event.actions) run(action);
}

void LevelLogic::run(const LevelAction& action) {
    if (action.name.empty()) fail(action.where, "Action name must be a non empty string! Got: \"\"");
    try {
        dispatch(action);
    } catch (const DataError& error) {
        // Puts the action's file and line before the message. If the action raised another event
        // that failed, the inner place is already in the message and the outer one comes before
        // it.
        fail(action.where, error.what());
    }
}

}  // namespace vex
