#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/world/default_object.h"

namespace vex {

/// Receives the level events of a scene.
class LevelEventSink : public Lifetime {
public:
    /// Runs the event's actions before it returns. `raiser` may be null.
    virtual void invokeEvent(std::string_view name, DefaultObject* raiser) = 0;
};

/// The world of one level: it makes and owns the objects and their layers, holds the pause, counts the play
/// time and runs the timers that stand still with it. A new scene runs until it is paused.
class Scene : public Lifetime {
public:
    Scene(Game& game, Group& parent);

    /// A subclass whose objects use its members must call `destroy` in its own destructor.
    ~Scene() override;

    /// Removes every object and layer and drops the timers. Objects may still raise events meanwhile. The
    /// scene may be running further up the stack: hand it to `Engine::retire` rather than deleting it.
    void destroy();

    Game& game;
    Group& root;
    Tickrun timers;
    Handle<LevelEventSink> levelLogic;

    using Factory = std::function<std::unique_ptr<DefaultObject>(const Record&)>;
    void registerClass(std::string name, Factory factory);
    bool hasClass(std::string_view name) const { return classes.contains(name); }

    /// Makes an object of the class that the record's `script` names, else a plain one, and puts it into the
    /// record's `layer`. A pause listener made in a paused scene is paused at once.
    DefaultObject& CreateObject(const Record& params);

    /// The same for a class that the caller knows: `arguments` go to its constructor, before the record.
    template <class T, class... Args>
    T& create(const Record& params, Args&... arguments) {
        return static_cast<T&>(
            adopt(making(params, [&] { return std::make_unique<T>(arguments..., params); }), params));
    }

    Layer& CreateLayer(const Record& params) { return create<Layer>(params, *this); }
    void RemoveObject(DefaultObject& object);
    void RemoveLayer(Layer& layer) { RemoveObject(layer); }

    /// Moves the objects of every layer.
    void move(Vec2 offset);

    /// Calls a function or a member function on every live `T`, subclasses included, oldest first. Objects
    /// made or removed meanwhile are left out. Stops with false at the first call that returns false.
    template <class T, class Function, class... Args>
    bool apply(Function&& function, const Args&... arguments) {
        for (std::size_t i = 0, count = objects.size(); i < count && i < objects.size(); ++i) {
            T* object = objects[i]->leaving ? nullptr : dynamic_cast<T*>(objects[i].get());
            if (!object) continue;
            if constexpr (std::is_same_v<std::invoke_result_t<Function, T&, const Args&...>, bool>) {
                if (!std::invoke(function, *object, arguments...)) return false;
            } else {
                std::invoke(function, *object, arguments...);
            }
        }
        return true;
    }

    template <class T, class Predicate>
    int countFiltered(Predicate&& predicate) {
        int count = 0;
        apply<T>([&](T& object) { count += std::invoke(predicate, object) ? 1 : 0; });
        return count;
    }

    /// While the listeners are told, `isPaused` is false in both directions.
    void pause();
    void resume();
    bool isPaused() const { return paused; }
    Subscription addPauseListener(const Lifetime& owner, PauseListener& listener);

    /// Seconds of unpaused play.
    Seconds playTime() const { return played; }
    void resetPlayTime() { played = {}; }

    void invokeEvent(std::string_view name, DefaultObject* raiser = nullptr);
    void invokeDelayedEvent(Seconds delay, std::string name);

private:
    /// What `make` gives; a refusal met on the way names the object that was being made.
    template <class Make>
    static auto making(const Record& params, const Make& make) {
        try {
            return make();
        } catch (const ValueRefused& error) {
            throw DataError("making " + objectCalled(params) + ": " + error.what());
        }
    }

    DefaultObject& adopt(std::unique_ptr<DefaultObject> object, const Record& params);
    void startFrames();
    void retireRemoved();

    std::map<std::string, Factory, std::less<>> classes;
    std::vector<std::unique_ptr<DefaultObject>> objects;
    SubscriptionList<PauseListener*> pauseListeners;
    Subscription frames;
    Seconds played{};
    bool paused = false;
    bool hasRemoved = false;
    bool destroyed = false;
};

}  // namespace vex
