#pragma once

#include "core/game.h"
#include "screens/menu_params.h"

namespace vex {

class Services;

/// The title screen, from which everything else is reached. Every entry reloads the level catalogue and the
/// player's record. Its text buttons are "btnStory", "btnSurvival", "btnStore" and "btnDevMenu"; the icons
/// bear the names of their pictures, and the medal is "btnMedal".
class MainMenu : public Screen {
public:
    MainMenu(Game& game, Services& services, const MainMenuParams& params);

    void onLoaded() override;

private:
    void addTextButtons();
    void addIcons();
    void addDeveloperButton();
    void addMedal();
    void splashAt(Vec2 where);

    void openChooser(const LevelChooserParams& params);
    void reopenChooser();
    bool isReviewDue() const;
    void startSurvival();
    void startLevel(GameMode mode);
    void followUs(std::string_view event, const FreeJuiceReward& reward, const std::string& url);
    void openSettings();

    Game& game;
    Services& services;
    const MenuAction action;
    const std::string fault;
    const SoundRef squashSound;
    const SoundRef switchSound;
    SoundRef gameMusic;
    Group* splashes = nullptr;
};

/// Adds the back button of a full screen that the menu has led to. It runs `beforeLeaving` and then hands the
/// music, which has played on, back to the menu.
void addBackToMenu(Game& game, Screen& screen, SoundRef gameMusic, std::function<void()> beforeLeaving);

}  // namespace vex
