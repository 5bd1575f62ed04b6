#pragma once

#include "core/ui/screen_params.h"

// The screens and pop-ups that only the main menu leads to.

namespace vex {

/// The chooser leaves the chosen level in `levelToLoad`, and null there if it is closed without a choice.
struct LevelChooserParams {
    static constexpr std::string_view name = "scene_level_chooser";
    PopupPlace place;
    std::string setId;        ///< of the tile that the carousel starts at
    bool showLevels = false;  ///< start on the grid of the set that `levelToLoad` belongs to
};

struct SettingsParams {
    static constexpr std::string_view name = "scene_settings";
    PopupPlace place;
    SoundRef gameMusic;
    SoundRef switchSound;
    std::function<void(SoundRef)> changeGameMusic;  ///< hands the menu the stream of a newly picked theme
};

struct ReviewParams {
    static constexpr std::string_view name = "scene_review";
    PopupPlace place;
    bool delayReviewOnCancel = true;
};

struct CreditsParams {
    static constexpr std::string_view name = "scene_credits";
    SoundRef gameMusic;  ///< plays on, and goes back to the menu
};

struct DevMenuParams {
    static constexpr std::string_view name = "scene_devmenu";
    SoundRef gameMusic;  ///< plays on, and goes back to the menu
};

}  // namespace vex
