#pragma once

#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace vex {

/// A back-end's view of a web page, over a part of the game's picture and without a background of its own.
/// It loads no address, not even its first, before that has been allowed. Destroying it closes it.
class WebView {
public:
    virtual ~WebView() = default;

    /// The address that it waits to load, if it has not been handed out yet.
    virtual std::optional<std::string> nextAddress() = 0;

    /// Lets it load the address that was handed out last.
    virtual void allow() = 0;

    virtual void setVisible(bool isVisible) = 0;

    /// It never started, has died or could not load its page.
    virtual bool isLost() const = 0;
};

}  // namespace vex
