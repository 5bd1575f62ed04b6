#pragma once

#include <memory>
#include <vector>

#include "level/define_level.h"
#include "level/layers.h"
#include "level/level_controller.h"
#include "level/powerup_table.h"

namespace vex {

class Hud;
class PowerupPanel;
class SpawnerRoster;

/// The screen on which `levelToLoad` is played, and the levels after it.
///
/// The battlefield and the HUD are built on entry and at a restart, and kept for the next level. The script,
/// the spawners and the controller belong to one level. The first level waits, paused, for `onLoaded`.
///
/// The continuations may be called from inside what they tear down: its memory stays until the end of the
/// frame. They and the closing of the window save the player's record; the destructor does not, so that a
/// level which fails with an error leaves the record untouched.
class LevelScene : public Screen {
public:
    LevelScene(Game& game, Services& services, const MoreClasses& moreClasses, const LevelParams& params);
    ~LevelScene() override;

    void onLoaded() override;

    /// Null once the level has been left; another one after a restart.
    Battlefield* battlefield() const { return field.get(); }
    Hud* hud() const { return overlay.get(); }
    PowerupPanel* panel() const { return powerupPanel.get(); }

    /// Of the level in play.
    Outcome outcome() const { return controller ? controller->outcome() : Outcome::none; }

    // These last as long as the screen, through every restart and next level.
    Signal<std::string_view> eventRaised;   ///< an event of the script or a built-in one is about to run
    Signal<const std::string&> bugSpawned;  ///< with the name of the spawner that brought the bug

    /// The player's pause. It does nothing while a card, a result or the player holds the level already.
    void pause();
    void resume();

    /// The juice has changed outside the level.
    void refreshJuice();
    void fbGetFreeJuiceRewardCallback() override { refreshJuice(); }
    void twitterGetFreeJuiceRewardCallback() override { refreshJuice(); }

    void playMusic();
    void stopMusic();

    void menuFunction(MenuAction action = MenuAction::none);
    void restartLevelFunction();
    void nextLevelFunction();

private:
    void buildStage();
    void buildHud();
    void startLevel();
    void announceLevel();
    /// The script of the level, whose spawners start with the pawns of `pawnTable`.
    void loadScript(const Record& pawnTable);
    /// Saves the player's file and ends the script, as a level that was played ends.
    void endLevel();
    /// Ends the script, the controller and the spawners, as far as a start made them.
    void endScript();
    void tearDown();
    /// Removes the battlefield and the HUD, as far as a start made them.
    void removeStage();
    void smiteBugs();

    /// Runs a start of the level. Where the back-end can show the player a fault in the files that it reads,
    /// the fault is kept in `refusal` and the level taken down, and `starting` gives false; elsewhere the
    /// fault ends the run.
    template <class Start>
    bool starting(const Start& start);
    /// Back to the menu, which shows the player why the level could not start.
    void leaveWithRefusal();

    Game& game;
    Services& services;
    const MoreClasses& moreClasses;
    /// Why the level could not start, while the way back to the menu waits for the change into it.
    std::string refusal;
    std::vector<SoundRef> sounds;  // held so that none is decoded in mid-wave
    Value::List scriptPictures;    // the pictures that the script's pawns name, likewise
    SoundRef music;
    bool hasLoaded = false;

    std::unique_ptr<Battlefield> field;
    Layers layers;
    Handle<Bucket> bucket;
    std::optional<PowerupTable> powerupTable;
    Handle<Hud> overlay;
    Handle<PowerupPanel> powerupPanel;

    std::unique_ptr<SpawnerRoster> roster;
    std::unique_ptr<LevelController> controller;
    std::unique_ptr<LevelLogic> logic;
};

}  // namespace vex
