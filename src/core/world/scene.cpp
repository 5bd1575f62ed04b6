/*
 * Owns the objects of a level and runs their life cycle. CreateObject picks a factory by the
 * record's script, and adopt stores the result and puts it in its layer. RemoveObject ends an
 * object's life at once but leaves it in the list; a later frame's retireRemoved hands it to the
 * engine. A second frame subscription advances play time and timers; pause cancels it and resume
 * connects it again.
 */
#include "core/world/scene.h"

#include "core/game.h"
#include "core/world/effects.h"

namespace vex {
namespace {

template <class T>
Scene::Factory factoryOf(Scene& scene) {
    return [&scene](const Record& params) { return std::make_unique<T>(scene, params); };
}

}  // namespace

Scene::Scene(Game& game, Group& parent) : game(game), root(parent.add<Group>()) {
    registerClass("Splash", factoryOf<Splash>(*this));
    registerClass("Crater", factoryOf<Crater>(*this));
    registerClass("BurnSplash", factoryOf<BurnSplash>(*this));
    registerClass("Trail", factoryOf<Trail>(*this));

    // No pass over the objects is running at this point of a frame, so the list can be closed up.
    game.engine.enterFrame.connect(*this, [this](FrameEvent&) { retireRemoved(); });
    startFrames();
}

Scene::~Scene() {
    destroy();
}

void Scene::destroy() {
    // The destructor calls this again after an explicit call, and must then do nothing.
    if (std::exchange(destroyed, true)) return;
    frames.cancel();
    // Layers last, as the others may still use them. The list may grow meanwhile.
    for (const bool layersToo : {false, true}) {
        // Indexing with a fresh size copes with objects added by a destroy, which could invalidate
        // iterators.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (layersToo || !dynamic_cast<Layer*>(objects[i].get())) RemoveObject(*objects[i]);
        }
    }
    root.removeSelf();
    timers.reset();
    expire();
}

void Scene::registerClass(std::string name, Factory factory) {
    classes[std::move(name)] = std::move(factory);
}

DefaultObject& Scene::CreateObject(const Record& params) {
    const auto known = classes.find(params.text("script"));
    // Without the script the object's className falls back to DefaultObject, not the unknown name.
    if (known == classes.end()) return create<DefaultObject>(params.without("script"), *this);
    return adopt(making(params, [&] { return known->second(params); }), params);
}

DefaultObject& Scene::adopt(std::unique_ptr<DefaultObject> made, const Record& params) {
    DefaultObject& object = *objects.emplace_back(std::move(made));
    if (auto* layer = params.handle<Layer*>("layer")) layer->insert(object);
    if (paused && object.pauses.isActive()) object.onPause();
    return object;
}

void Scene::RemoveObject(DefaultObject& object) {
    // leaving is set before destroy runs, so a removal called from within it returns here.
    if (&object.scene != this || std::exchange(object.leaving, true)) return;
    // destroy comes first because the object must still be valid in it; expire then ends its
    // timers and listeners.
    object.destroy();
    object.expire();
    object.displayObject.removeSelf();
    hasRemoved = true;
}

void Scene::retireRemoved() {
    if (!std::exchange(hasRemoved, false)) return;
    for (auto& object : objects) {
        // Moving leaves a null pointer in the list, which the erase below clears.
        if (!object->isValid()) game.engine.retire(std::move(object));
    }
    std::erase(objects, nullptr);
}

void Scene::move(Vec2 offset) {
    // Objects directly under the root stay put.
    apply<Layer>(&Layer::translate, offset);
}

void Scene::startFrames() {
    frames = game.engine.enterFrame.connect(*this, [this](FrameEvent& frame) {
        played += frame.lastFrameTime;
        timers.update(frame.lastFrameTime);
    });
}

void Scene::pause() {
    if (paused) return;
    frames.cancel();
    pauseListeners.visit([](PauseListener* listener, Subscription&) { listener->onPause(); });
    paused = true;
}

void Scene::resume() {
    if (!std::exchange(paused, false)) return;
    startFrames();
    pauseListeners.visit([](PauseListener* listener, Subscription&) { listener->onResume(); });
}

Subscription Scene::addPauseListener(const Lifetime& owner, PauseListener& listener) {
    return pauseListeners.add(owner, &listener);
}

void Scene::invokeEvent(std::string_view name, DefaultObject* raiser) {
    if (levelLogic) levelLogic->invokeEvent(name, raiser);
}

void Scene::invokeDelayedEvent(Seconds delay, std::string name) {
    // The wait stands still during a pause, as the timers do.
    timers.after(*this, delay, [this, name = std::move(name)] { invokeEvent(name); });
}

}  // namespace vex
