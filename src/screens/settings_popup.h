#pragma once

#include "core/ui/popup.h"
#include "screens/menu_params.h"

namespace vex {

/// Switches for the effects and the music, and the choice of theme. They act at once, and are saved when the
/// pop-up closes.
class SettingsPopup : public Popup {
public:
    SettingsPopup(Game& game, const SettingsParams& params);

private:
    void onClosing() override;

    void addSwitch(float x, const char* id, bool value, std::function<void(bool)> onChange);
    void addCaption(float x, const char* key, float maxWidth);
    void switchMusic(bool on);
    void changeTheme(int theme);

    SoundRef gameMusic;
    const SoundRef switchSound;
    const std::function<void(SoundRef)> changeGameMusic;
};

}  // namespace vex
