#include "engine/engine.h"

#include "engine/base/log.h"
#include "engine/display/sprite.h"

namespace vex {

Engine::Engine(Backend& backend, std::uint64_t seed)
    : backend(backend),
      audio(backend.audio()),
      random(seed),
      textures(backend.graphics(), backend.directories().resources),
      root(*this),
      stage(root.add<Group>()),
      overlay(root.add<Group>()),
      touches(root) {}

Engine::~Engine() {
    root.removeChildren();
    freeRetired();
}

void Engine::clearStage() {
    stage.removeChildren();
    freeRetired();
}

std::string Engine::readResource(const Path& file) const {
    return readNeededFile(resourcePath(file));
}

void Engine::advance(Millis timeStamp) {
    const Millis elapsed = std::max(timeStamp - frameTime, Millis{});
    frameTime += elapsed;
    timers.setTime(frameTime);
    tweens.setTime(frameTime);

    // Sprites go first, so that a sequence started in this frame is seen from its beginning.
    playingSprites.visit([elapsed](Sprite* sprite, Subscription&) { sprite->advance(elapsed); });
    http.poll();
    webPopup.poll();
    timers.fireDue();
    tweens.update();
    physics.advance(elapsed);
    FrameEvent event{frameTime};
    enterFrame.emit(event);
    freeRetired();
}

void Engine::draw() {
    root.draw(backend.graphics(), {});
}

void Engine::touch(TouchId id, TouchPhase phase, Vec2 point) {
    // Not every desktop gives the focus to a window that is touched.
    if (phase == TouchPhase::began) wake();
    touches.dispatch(id, phase, point, frameTime);
}

void Engine::suspend() {
    if (std::exchange(away, true)) return;
    touches.cancelAll(frameTime);
    suspended.emit();
}

void Engine::freeRetired() {
    // In the order of their retirement; a destructor may retire more.
    for (std::size_t i = 0; i < retired.size(); ++i) std::exchange(retired[i], nullptr).reset();
    retired.clear();
}

}  // namespace vex
