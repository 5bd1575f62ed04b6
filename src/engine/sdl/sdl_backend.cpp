#include "engine/sdl/sdl_backend.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/players_run.h"
#include "engine/engine.h"
#include "engine/headless/headless_audio.h"
#include "engine/net/curl_transport.h"
#include "engine/sdl/desktop.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/pictures.h"
#include "engine/sdl/sdl_graphics.h"
#include "engine/sdl/web_view_launcher.h"

namespace vex {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int framesPerSecond = 60;
constexpr Clock::duration framePeriod = Clock::duration(1s) / framesPerSecond;
constexpr TouchId mouseFinger = -1;

/// The files in the documents folder that hold the player's progress. A game that cannot read one of them
/// does not start, as its first save would replace what the player has won.
constexpr std::array<std::string_view, 3> keptFiles{"userdata.dat", "game-network.json", "device-id"};

struct VideoSystem {
    VideoSystem() {
        // Fingers and the mouse are each read first-hand, so neither may pose as the other.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) failTo("open a window");
        SDL_StopTextInput();

        // As a last resort SDL takes a driver that shows nothing, and the game would seem to hang.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
            SDL_Quit();
            throw std::runtime_error("cannot open a window: there is no display");
        }
    }
    VideoSystem(const VideoSystem&) = delete;
    ~VideoSystem() { SDL_Quit(); }
};

WindowPtr makeWindow(const WindowOptions& options, const Path& resources) {
    // Hidden at first, as SDL may replace it with one that suits the renderer.
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      static_cast<int>(options.size.x), static_cast<int>(options.size.y),
                                      flags));
    if (!window) failTo("open a window");
    if (!options.icon.empty()) SDL_SetWindowIcon(window.get(), decodePicture(resources / options.icon).get());
    return window;
}

RendererPtr makeRenderer(SDL_Window& window) {
    // Waiting for a slow display would hold the game below its pace.
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(&window), &mode);
    const bool keepsUp = mode.refresh_rate == 0 || mode.refresh_rate >= framesPerSecond - 1;

    RendererPtr renderer(SDL_CreateRenderer(
        &window, -1, SDL_RENDERER_ACCELERATED | (keepsUp ? SDL_RENDERER_PRESENTVSYNC : 0)));
    if (!renderer) renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
    SDL_ShowWindow(&window);
    return renderer;
}

}  // namespace

struct SdlBackend::Devices {
    Devices(const WindowOptions& options, const Path& resources)
        : window(makeWindow(options, resources)), graphics(makeRenderer(*window)) {
        if (!mixer) logWarning("no sound device: playing silently");
    }

    /// `fraction` is a place in the window, from 0 to 1 each way.
    void touch(Engine& engine, TouchId id, TouchPhase phase, Vec2 fraction) {
        const Vec2 point = graphics.toContent(fraction);
        // What lies under the black margins is not there for the player.
        if (phase == TouchPhase::began && !contentArea.contains(point)) return;
        engine.touch(id, phase, point);
    }

    void mouse(Engine& engine, Uint32 device, TouchPhase phase, int x, int y) {
        int width = 1;
        int height = 1;
        SDL_GetWindowSize(window.get(), &width, &height);
        if (device == SDL_TOUCH_MOUSEID) return;
        touch(engine, mouseFinger, phase, {static_cast<float>(x) / width, static_cast<float>(y) / height});
    }

    void finger(Engine& engine, TouchPhase phase, const SDL_TouchFingerEvent& event) {
        // The fingers on a track pad are already the mouse.
        if (event.touchId == SDL_MOUSE_TOUCHID) return;
        if (SDL_GetTouchDeviceType(event.touchId) > SDL_TOUCH_DEVICE_DIRECT) return;
        touch(engine, event.fingerId, phase, {event.x, event.y});
    }

    void windowChanged(Engine& engine, Uint8 change) {
        if (change == SDL_WINDOWEVENT_FOCUS_GAINED || change == SDL_WINDOWEVENT_RESTORED) engine.wake();
        if (change == SDL_WINDOWEVENT_FOCUS_LOST || change == SDL_WINDOWEVENT_MINIMIZED) engine.suspend();
    }

    VideoSystem video;
    WindowPtr window;
    SdlGraphics graphics;
    std::unique_ptr<MixerAudio> mixer = MixerAudio::open();
    HeadlessAudio silence{false, [](const Path&) {}};  // stands in for a missing mixer
    CurlTransport network;
    Browser browser;
    WebViewLauncher webViews{*window, graphics};
};

SdlBackend::SdlBackend(WindowOptions options)
    : folders{findResourceDirectory(), absolute(dataFolderOf(options.documents)), scratch.path()},
      documentsLock(folders.documents, keptFiles),
      deviceInfo(describeDevice(documentsLock.folder())),
      devices(std::make_unique<Devices>(options, folders.resources)) {}

SdlBackend::~SdlBackend() = default;

void SdlBackend::run(Engine& engine) {
    present(engine);

    // The game's clock starts with the first picture, however long it took to get there.
    const Millis timeAtStart = engine.now();
    const Clock::time_point start = Clock::now();
    Clock::time_point due = start;
    while (true) {
        // A frame that was a little late is made up for; a stall is not.
        due = std::max(due + framePeriod, Clock::now() - framePeriod / 2);
        std::this_thread::sleep_until(due);
        const Millis timeStamp = timeAtStart + (Clock::now() - start);
        if (!handleEvents(engine)) break;
        devices->browser.collectFinished();
        devices->webViews.collectFinished();
        devices->silence.advance(timeStamp - engine.now());
        engine.advance(timeStamp);
        present(engine);
    }
    engine.exiting.emit();
}

void SdlBackend::present(Engine& engine) {
    if (SDL_GetWindowFlags(devices->window.get()) & SDL_WINDOW_MINIMIZED) return;
    devices->graphics.beginFrame();
    engine.draw();
    devices->graphics.endFrame();
}

bool SdlBackend::handleEvents(Engine& engine) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: return false;  // also on SIGINT and SIGTERM
            case SDL_WINDOWEVENT: devices->windowChanged(engine, event.window.event); break;
            case SDL_FINGERDOWN: devices->finger(engine, TouchPhase::began, event.tfinger); break;
            case SDL_FINGERMOTION: devices->finger(engine, TouchPhase::moved, event.tfinger); break;
            case SDL_FINGERUP: devices->finger(engine, TouchPhase::ended, event.tfinger); break;
            case SDL_MOUSEMOTION:
                devices->mouse(engine, event.motion.which, TouchPhase::moved, event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                devices->mouse(engine, event.button.which,
                               event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::began : TouchPhase::ended,
                               event.button.x, event.button.y);
                break;
        }
    }
    return true;
}

Graphics& SdlBackend::graphics() {
    return devices->graphics;
}

Audio& SdlBackend::audio() {
    if (devices->mixer) return *devices->mixer;
    return devices->silence;
}

HttpTransport& SdlBackend::http() {
    return devices->network;
}

std::int64_t SdlBackend::wallClock() const {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

namespace {

/// The box is as wide as its longest line, and a fault names a file, a line, a key and its value: broken
/// at spaces, it stays narrower than the smallest window.
std::string inLines(std::string_view text) {
    constexpr std::size_t longestLine = 64;
    std::string lines;
    std::size_t lineStart = 0;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        if (lines.size() > lineStart && lines.size() - lineStart + 1 + word.size() > longestLine) {
            lines += '\n';
            lineStart = lines.size();
        } else if (lines.size() > lineStart) {
            lines += ' ';
        }
        lines += word;
        text.remove_prefix(std::min(word.size() + 1, text.size()));
    }
    return lines;
}

}  // namespace

void SdlBackend::showFault(const std::string& title, const std::string& message) {
    // It waits for the player's answer; the log has the message already.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), inLines(message).c_str(),
                                 devices->window.get()) != 0)
        logWarning(fmt::format("cannot show a message box: {}", SDL_GetError()));
}

void SdlBackend::openUrl(const std::string& url) {
    devices->browser.open(url);
}

std::unique_ptr<WebView> SdlBackend::openWebView(const std::string& url, const Rect& area) {
    return devices->webViews.open(url, area);
}

}  // namespace vex
