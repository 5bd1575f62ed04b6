#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/display/touch.h"
#include "engine/headless/headless_audio.h"
#include "engine/headless/headless_net.h"

namespace vex {

class Engine;

struct HeadlessOptions {
    Vec2 windowSize{480, 320};  ///< in pixels: it chooses the art set and the size of screenshots
    Path documents;             ///< empty: a fresh temporary folder
    Path resources;             ///< empty: the game's own
    std::string deviceId = "headless";
    std::string language = "en";
    bool recording = true;     ///< off for long runs, whose lists of plays and loads would only grow
    bool realNetwork = false;  ///< requests go out, for tests with a server on loopback
    std::string model = "Headless";
    std::string platformName = "Linux";
    /// Faults in the game's files go to `faultsShown`, as a desktop shows them, and the game goes on past
    /// them; else they end the run, as the automatic player needs.
    bool showsFaults = false;
};

/// A drawn frame.
struct Snapshot {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;  ///< row by row

    Color at(int x, int y) const { return pixels.at(y * width + x); }
};

/// Runs the game without a window, a sound card or a real clock, as fast as it will go. Pictures are not
/// decoded and texts only measured until a frame is asked for. Back-ends share nothing, so several may run
/// side by side, each on its own thread.
class HeadlessBackend : public Backend {
public:
    static constexpr Millis standardFrame{1000.0 / 60};

    explicit HeadlessBackend(HeadlessOptions options = {});
    ~HeadlessBackend() override;

    /// Moves the clocks on and runs one frame.
    void step(Engine& engine, Millis frameTime = standardFrame);

    /// Runs standard frames until the time has passed.
    void run(Engine& engine, Millis duration);

    /// Delivered at once, at a point in content units.
    void touch(Engine& engine, TouchId id, TouchPhase phase, Vec2 point);

    /// A finger goes down and lifts again, with no frame between.
    void tap(Engine& engine, Vec2 point);

    /// Draws the display as the window would. `screenshot` creates the file's folder if need be.
    Snapshot snapshot(Engine& engine);
    void screenshot(Engine& engine, const Path& png);

    void setWallClock(std::int64_t secondsSince1970) {
        wallClockAtStart = Seconds(secondsSince1970) - elapsed;
    }

    std::vector<std::string> openedUrls;
    /// Each as "title: message".
    std::vector<std::string> faultsShown;

    /// What the web pop-up shows; null while it is closed.
    Handle<ScriptedWebView> webView;

    struct Load {
        Path file;
        Millis time;  ///< since the launch
    };
    /// Every picture and sound that the window would have read from disk, oldest first. A test may clear it.
    std::vector<Load> loads;

    Graphics& graphics() override;
    HeadlessAudio& audio() override { return speakers; }
    HeadlessHttp& http() override { return network; }
    const DeviceInfo& device() const override { return deviceInfo; }
    const Directories& directories() const override { return folders; }
    const Folder& documentsFolder() const override { return *documents; }
    std::int64_t wallClock() const override;
    void openUrl(const std::string& url) override;
    bool showsFaults() const override { return showingFaults; }
    void showFault(const std::string& title, const std::string& message) override {
        faultsShown.push_back(title + ": " + message);
    }
    std::unique_ptr<WebView> openWebView(const std::string& url, const Rect& area) override;

private:
    class Screen;

    void noteLoad(const Path& file);

    bool recording;
    bool showingFaults;
    TemporaryDirectory scratch;
    Directories folders;
    std::unique_ptr<Folder> documents;  // once the folder is made
    DeviceInfo deviceInfo;
    std::unique_ptr<Screen> screen;
    HeadlessAudio speakers;
    HeadlessHttp network;
    Millis elapsed{};
    Seconds wallClockAtStart{1'700'000'000};  // fixed, so that a run can be replayed
};

}  // namespace vex
