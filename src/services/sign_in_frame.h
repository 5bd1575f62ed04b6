#pragma once

#include "core/game.h"

namespace vex {

/// The frame and the close button around a network's sign-in page. It is no pop-up of the scene manager: it
/// lies over whatever is open, takes every touch and stays when the screen below changes.
class SignInFrame : public Group {
public:
    /// Shows a frame in the middle of the screen, in place of the one in `current`.
    static SignInFrame& replace(Game& game, Handle<SignInFrame>& current);

    explicit SignInFrame(Game& game);

    /// Shows the page inside the frame. If the web view is lost, the post has failed.
    void open(const std::string& url, UrlListener listener);

    /// Shows an alert, whose button closes the frame.
    void finish(std::string_view alertText);

    void close();

private:
    Game& game;
};

}  // namespace vex
