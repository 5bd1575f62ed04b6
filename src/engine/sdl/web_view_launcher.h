#pragma once

#include <sys/types.h>

#include <memory>
#include <vector>

#include "engine/net/web_view.h"

struct SDL_Window;

namespace vex {

class SdlGraphics;

/// Runs each web view as a process of its own, "vexbane-webview" beside the game's program, inside the game's
/// window. A page that hangs or crashes thus takes nothing with it. It outlives its views.
class WebViewLauncher {
public:
    WebViewLauncher(SDL_Window& window, const SdlGraphics& graphics) : window(window), graphics(graphics) {}
    WebViewLauncher(const WebViewLauncher&) = delete;
    ~WebViewLauncher();

    std::unique_ptr<WebView> open(const std::string& url, const Rect& area);

    /// Lets the system forget the processes that have ended.
    void collectFinished();

private:
    class Process;

    SDL_Window& window;
    const SdlGraphics& graphics;
    std::vector<pid_t> ending;
};

}  // namespace vex
