#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/alert.h"
#include "engine/backend.h"
#include "engine/base/random.h"
#include "engine/base/signal.h"
#include "engine/display/display_object.h"
#include "engine/net/web_popup.h"
#include "engine/physics/physics.h"
#include "engine/textures.h"
#include "engine/timers.h"

namespace vex {

class Sprite;

/// Handed to every per-frame listener in turn.
struct FrameEvent {
    Millis time{};            ///< since the launch
    Seconds lastFrameTime{};  ///< written by the game's frame clock, the first listener
};

/// A small 2D engine: a display tree with touch, timers, tweens, sprites and physics on top of a back-end.
/// Everything happens on one thread, and nothing here is global.
class Engine {
public:
    Engine(Backend& backend, std::uint64_t seed);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Backend& backend;
    Audio& audio;
    Random random;
    Textures textures;
    Physics physics;
    Timers timers;
    Tweens tweens;

private:
    Group root;  // after the physics, which its bodies leave when they go

public:
    Group& stage;    ///< the top level of the game's display
    Group& overlay;  ///< above the stage, for the engine's own alerts
    Touches touches;
    Alerts alerts{*this};
    Http http{backend.http()};
    WebPopup webPopup{*this};

    Signal<FrameEvent&> enterFrame;
    Signal<> suspended;  ///< the window has lost the focus or been minimised
    Signal<> exiting;    ///< the player has closed the window

    /// The scale that every new sprite starts with.
    float spriteScale = 1;
    SubscriptionList<Sprite*> playingSprites;

    /// The time stamp of the current frame.
    Millis now() const { return frameTime; }

    /// Whether the player is away: from `suspended` until the window has the focus again or is touched.
    bool isSuspended() const { return away; }

    /// The content of a resource file. Throws a DataError that names it if it cannot be read.
    std::string readResource(const Path& file) const;
    Path resourcePath(const Path& file) const { return backend.directories().resources / file; }
    /// Where the files kept between runs are read and written.
    const Folder& documents() const { return backend.documentsFolder(); }

    SoundRef loadSound(const Path& file) { return audio.loadSound(resourcePath(file)); }
    SoundRef loadStream(const Path& file) { return audio.loadStream(resourcePath(file)); }

    /// Frees something at the end of the frame, when no call can be running inside it any more.
    void retire(std::shared_ptr<void> garbage) { retired.push_back(std::move(garbage)); }

    /// Removes and frees everything on the stage. The game calls this while all that its screens refer to is
    /// still there.
    void clearStage();

    // The back-end's side.

    /// Runs one frame: sprites, replies, timers, tweens, physics, then the per-frame listeners.
    void advance(Millis timeStamp);
    void draw();
    void touch(TouchId id, TouchPhase phase, Vec2 point);
    void suspend();
    void wake() { away = false; }

private:
    void freeRetired();

    Millis frameTime{};
    bool away = false;
    std::vector<std::shared_ptr<void>> retired;
};

}  // namespace vex
