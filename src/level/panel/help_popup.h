#pragma once

#include <string>
#include <string_view>

#include "core/ui/help_slides.h"
#include "engine/display/display_object.h"

namespace vex {

class Game;

/// The card that "powerups:6" or "bugs:2" names; null if there is none.
const HelpSlide* slideOfHelpIndex(std::string_view helpIndex);

/// The panel's help card. It blocks nothing: the bar and the buttons work while it shows, and a touch that
/// ends anywhere else puts it away.
class HelpPopup : public Group {
public:
    explicit HelpPopup(Game& game);

    void setSlide(const std::string& helpIndex);
    const std::string& helpIndex() const { return currentIndex; }

    void show();
    void hide();

    /// False as soon as it starts to fade away.
    bool isShown() const { return shown; }

private:
    void pulseTo(float hintAlpha);

    Game& game;
    Group& slide;
    DisplayObject* hintText = nullptr;
    std::string currentIndex;
    Subscription fading;
    Subscription pulse;
    bool shown = false;
};

}  // namespace vex
