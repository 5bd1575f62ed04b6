#pragma once

#include <functional>
#include <memory>

#include "engine/base/files.h"
#include "engine/base/lifetime.h"
#include "engine/net/web_view.h"

namespace vex {

class DisplayObject;
class Engine;

/// Asked about every address that the pop-up is about to load: true loads it, false closes the pop-up.
using UrlListener = std::function<bool(const std::string& url)>;

struct WebPopupParams {
    Rect area;           ///< in content units, each of which is one pixel of the page
    std::string url;     ///< an address, or the name of a file in `baseDirectory`
    Path baseDirectory;  ///< empty if `url` is an address
    UrlListener listener;
    std::function<void()> onLost;  ///< the view has failed, and the pop-up has closed for that reason
};

/// The "file://" address of an absolute path.
std::string fileUrl(const Path& file);

/// The one web page over the game. It takes the touches in its area, and steps aside while an alert shows.
class WebPopup {
public:
    explicit WebPopup(Engine& engine) : engine(engine) {}

    /// Replaces the open pop-up, whoever owns that. The new one ends with its owner.
    void show(const Lifetime& owner, WebPopupParams params);

    /// Closes the pop-up if it is that owner's.
    void close(const Lifetime& owner);

    bool isOpen() const { return shown != nullptr; }

    /// Puts the view's questions to the listener. The engine calls it once a frame.
    void poll();

private:
    struct Shown {
        Lifetime::Watch owner;
        WebPopupParams params;
        std::unique_ptr<WebView> view;
        Handle<DisplayObject> cover;
    };

    void close();

    Engine& engine;
    std::shared_ptr<Shown> shown;
};

}  // namespace vex
