/*
 * Lays out the effects, music and theme controls, whose callbacks write to
 * game.user_data.settings. The effects switch does no more than that, while the two music
 * callbacks also stop the music channel and call playMusic again. A new theme replaces gameMusic
 * as well, and goes to the changeGameMusic callback if there is one.
 */
#include "screens/settings_popup.h"

#include "core/music_themes.h"
#include "core/ui/widgets.h"
#include "screens/style.h"

namespace vex {
namespace {

constexpr float effectsColumn = -75;
constexpr float musicColumn = -10;
constexpr float themeColumn = 75;

/// Shows the icon of one theme, and steps to the next as soon as a finger lands on it.
class ThemeSelector : public Pressable {
public:
    // The icons lie on top of each other, and showIcon finds the right one by counting children
    // from 1. So the icons must be the only children, in the order of musicThemes.
    ThemeSelector(Game& game, SoundRef sound, std::function<void(int theme)> onChange)
        : Pressable(game, "btnMusicTheme", std::move(sound)),
          theme(game.user_data.settings.musicTheme),
          onChange(std::move(onChange)) {
        for (const MusicTheme& each : musicThemes) add<Image>(each.icon, Vec2{62, 62});
        showIcon();
    }

private:
    void pressed() override {
        playSound();
        // Themes count from 1, and the last is followed by the first: with three themes, 1 % 3 + 1
        // = 2 and 3 % 3 + 1 = 1.
        theme = theme % static_cast<int>(musicThemes.size()) + 1;
        showIcon();
        onChange(theme);
    }

    // Nothing is left to do here, as the step was taken on the press.
    void released() override {}

    void showIcon() {
        for (int number = 1; const auto& icon : children()) icon->isVisible = number++ == theme;
    }

    int theme;
    std::function<void(int)> onChange;
};

}  // namespace

SettingsPopup::SettingsPopup(Game& game, const SettingsParams& params)
    : Popup(game, params.place),
      gameMusic(params.gameMusic),
      switchSound(params.switchSound),
      changeGameMusic(params.changeGameMusic) {
    popupBg(game, *this, greenTiles);
    addAt<Image>({0, 52}, uiImage("settings_parade.png"), Vec2{256, 90});

    const UserData::Settings& settings = game.user_data.settings;
    addSwitch(effectsColumn, "btneffectsTab", settings.soundOn,
              [&game](bool on) { game.user_data.settings.soundOn = on; });
    addSwitch(musicColumn, "btnmusicTab", settings.musicOn, [this](bool on) { switchMusic(on); });
    addAt<ThemeSelector>({themeColumn, -50}, game, switchSound, [this](int theme) { changeTheme(theme); });

    // The columns stand 65 and 85 units apart, so each caption has a width limit of its own to
    // hold longer translations.
    addCaption(effectsColumn, "Effects", 76);
    addCaption(musicColumn, "Music", 56);
    addCaption(themeColumn, "Music Theme", 104);
    addCloseButton();
}

void SettingsPopup::addSwitch(float x, const char* id, bool value, std::function<void(bool)> onChange) {
    addAt<Toggle>({x, -45}, game,
                  ToggleParams{.id = id,
                               .off = uiImage("btn_switch_off.png"),
                               .on = uiImage("btn_switch_on.png"),
                               .size = Vec2{57, 57},
                               .value = value,
                               .sound = switchSound,
                               .onChange = std::move(onChange)});
}

void SettingsPopup::addCaption(float x, const char* key, float maxWidth) {
    addAt<RetinaText>(
        {x, -10},
        RetinaTextParams{.text = game.translate(key), .font = displayFont, .size = 16, .maxWidth = maxWidth});
}

// Both values of `on` take the same path, so whether music sounds is not decided here. The setting
// is already stored when playMusic is called.
void SettingsPopup::switchMusic(bool on) {
    game.user_data.settings.musicOn = on;
    engine.audio.stop(musicChannel);
    game.playMusic(gameMusic, 1000ms);
}

void SettingsPopup::changeTheme(int theme) {
    game.user_data.settings.musicTheme = theme;
    engine.audio.stop(musicChannel);
    // loadMusicTheme takes no argument, so the new theme number has to be in the settings before
    // this call.
    gameMusic = game.loadMusicTheme();
    // The callback may be empty, and calling an empty std::function throws.
    if (changeGameMusic) changeGameMusic(gameMusic);
    game.playMusic(gameMusic, 0ms);
}

void SettingsPopup::onClosing() {
    game.saveUserData();
    game.hideAds();
}

}  // namespace vex
