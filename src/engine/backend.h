#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio.h"
#include "engine/base/files.h"
#include "engine/graphics.h"
#include "engine/net/http.h"
#include "engine/net/web_view.h"

namespace vex {

/// The content area: everything is laid out on this landscape screen, with its origin at the top left.
inline constexpr Vec2 contentSize{480, 320};
inline constexpr Vec2 contentCenter = contentSize / 2;
inline constexpr Rect contentArea = Rect::at({}, contentSize);

struct DeviceInfo {
    std::string id;  ///< stable for this machine, and says nothing about it
    std::string model;
    std::string systemVersion;
    std::string language;  ///< the system's preference, such as "uk_UA"
    std::string platformName = "Linux";
};

struct Directories {
    Path resources;  ///< read-only
    Path documents;  ///< kept between runs
    Path temporary;  ///< private to this run
};

/// Whether `Backend::openUrl` takes an address: it has a scheme other than "file" and no control characters.
bool isBrowserAddress(std::string_view url);

/// The outside world as the engine sees it: a real window, or a simulation. The back-end drives the engine
/// (`Engine::advance`, `draw`, `touch`, `suspend`) and outlives it.
class Backend {
public:
    virtual ~Backend() = default;

    virtual Graphics& graphics() = 0;
    virtual Audio& audio() = 0;
    virtual HttpTransport& http() = 0;
    virtual const DeviceInfo& device() const = 0;
    virtual const Directories& directories() const = 0;
    /// The documents folder, held: its files are read and written here, wherever the folder goes.
    virtual const Folder& documentsFolder() const = 0;

    /// Seconds since 1970.
    virtual std::int64_t wallClock() const = 0;

    /// Shows an address in the system's browser. Refuses anything but an absolute address that is no file.
    virtual void openUrl(const std::string& url) = 0;

    /// Whether `showFault` reaches the player, so that the game may go on past a fault in its files. Where it
    /// does not, such a fault ends the run, and whoever runs the game reads it there.
    virtual bool showsFaults() const { return false; }

    /// Shows a fault in the game's files in a message box of the desktop, over the window.
    virtual void showFault(const std::string& /*title*/, const std::string& /*message*/) {}

    /// For `Engine::webPopup`. A view that cannot be had comes back lost.
    virtual std::unique_ptr<WebView> openWebView(const std::string& url, const Rect& area) = 0;
};

}  // namespace vex
