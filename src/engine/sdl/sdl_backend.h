#pragma once

#include <memory>
#include <string>

#include "engine/backend.h"

namespace vex {

class Engine;

struct WindowOptions {
    std::string title;
    Vec2 size{960, 640};
    bool fullscreen = false;
    Path documents;  ///< empty: "vexbane" among the user's data (XDG_DATA_HOME, or ~/.local/share)
    Path icon;       ///< absolute, or named from the resource folder; may be empty
};

/// The real thing: a window, the sound card, fingers and the mouse. A process has one at a time.
class SdlBackend : public Backend {
public:
    /// Throws if there is no display to open the window on, or if another game holds the documents folder.
    explicit SdlBackend(WindowOptions options);
    ~SdlBackend() override;

    /// Runs frames until the window is closed or the process is asked to end, then emits `engine.exiting`.
    void run(Engine& engine);

    /// Draws the display and shows it.
    void present(Engine& engine);

    Graphics& graphics() override;
    Audio& audio() override;
    HttpTransport& http() override;
    const DeviceInfo& device() const override { return deviceInfo; }
    const Directories& directories() const override { return folders; }
    const Folder& documentsFolder() const override { return documentsLock.folder(); }
    std::int64_t wallClock() const override;
    void openUrl(const std::string& url) override;
    bool showsFaults() const override { return true; }
    void showFault(const std::string& title, const std::string& message) override;
    std::unique_ptr<WebView> openWebView(const std::string& url, const Rect& area) override;

private:
    struct Devices;

    /// Tells whether the game goes on.
    bool handleEvents(Engine& engine);

    TemporaryDirectory scratch;
    Directories folders;
    FolderLock documentsLock;  // before anything is read or written there
    DeviceInfo deviceInfo;
    std::unique_ptr<Devices> devices;
};

}  // namespace vex
