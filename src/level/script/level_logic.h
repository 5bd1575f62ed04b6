#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/config_loader.h"
#include "core/world/scene.h"

namespace vex {

/// One call that a script makes: the operation `name` on the class or object `objectType`.
struct LevelAction {
    std::string name;
    std::string objectType;
    std::string objectName;  ///< the one instance that is meant; empty for all of them
    Record arguments;
    std::string where;  ///< file and line, for messages
};

/// What happens when a name is raised: a script's actions in their order, or a handler of the game's own.
struct LevelEvent {
    std::string name;
    std::vector<LevelAction> actions;
    std::string where;
    std::function<void(DefaultObject* raiser)> builtIn;
};

/// The interpreter of one level's script. It holds the events by name and knows no action by itself.
///
/// A fault in the script throws a DataError with the file and the line: when the text is loaded if the text
/// cannot be read, otherwise when the faulty event is raised.
class LevelLogic : public LevelEventSink {
public:
    /// Carries out an action, or throws a DataError that says what is wrong with it.
    using Dispatch = std::function<void(const LevelAction&)>;

    /// Refuses, through the origin of the action's element, an action whose arguments the game cannot take.
    using ActionCheck = std::function<void(const LevelAction& action, const Origin& origin)>;

    explicit LevelLogic(Dispatch dispatch) : dispatch(std::move(dispatch)) {}

    /// Adds the events of a script. `fileName` is for messages. An action that `check` refuses is refused
    /// here, naming the line, rather than when it runs.
    void loadFromText(std::string text, std::string fileName, const ActionCheck& check = {});

    /// Replaces an event of the same name. Events must not be added or removed while one runs.
    void addEvent(LevelEvent event);
    void removeEvent(const std::string& name) { events.erase(name); }
    bool eventExists(std::string_view name) const { return events.contains(name); }

    /// A name that no event bears does nothing: that is how a chain of waves ends.
    void invokeEvent(std::string_view name, DefaultObject* raiser) override;

    /// An event that exists is about to run.
    Signal<std::string_view> eventRaised;

private:
    void run(const LevelAction& action);

    Dispatch dispatch;
    std::map<std::string, LevelEvent, std::less<>> events;
};

}  // namespace vex
