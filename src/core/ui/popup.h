#pragma once

#include <variant>

#include "core/ui/scene_manager.h"

namespace vex {

class Button;
class Game;

/// A tile image or a plain colour.
using PopupFill = std::variant<Color, std::string_view>;

inline constexpr std::string_view greenTiles = "images_iphone/ui/popup_bg_green.jpg";
inline constexpr Color paperColor{208, 203, 165};

/// Adds the framed 265 x 204 background of a pop-up, centred on the group's origin.
Group& popupBg(Game& game, Group& parent, const PopupFill& fill = white);

/// Adds the 530 x 204 band between two white lines.
Group& popupBgWide(Game& game, Group& parent, const PopupFill& fill = white);

/// The shell of every pop-up: it drops in from the top with a bounce, and leaves upward exactly once.
class Popup : public Screen {
public:
    Popup(Game& game, const PopupPlace& place, Millis openingTime = 400ms);

    /// The continuation runs once the pop-up has gone. Only the first call counts.
    void close(std::function<void()> continuation = {});

    bool isOpening() const { return opening.isActive(); }
    bool isClosing() const { return closing; }

protected:
    /// The opening has ended. It never does if the pop-up is closed before.
    virtual void onOpened() {}

    /// The closing begins.
    virtual void onClosing() {}

    /// The pop-up is out of sight and about to be removed.
    virtual void clean() {}

    /// At the top-right corner of what the pop-up holds so far.
    Button& addCloseButton();

    /// For a wide pop-up: at the left, just above what it holds so far.
    void addBackButton(std::function<void()> onRelease);

    Game& game;

private:
    Subscription opening;
    bool closing = false;
};

}  // namespace vex
