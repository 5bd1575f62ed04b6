#pragma once

#include <deque>
#include <functional>

#include "actors/battlefield.h"
#include "core/ui/screen_params.h"
#include "core/user_data.h"
#include "level/script/level_logic.h"

namespace vex {

class Bucket;
class Powerup;
class Services;

enum class Outcome { none, won, lost };

/// The ways on from a finished level, which the gameplay scene provides.
struct Continuations {
    std::function<void(MenuAction)> menuFunction;
    std::function<void()> restartLevelFunction;
    std::function<void()> nextLevelFunction;
};

/// The rules of one level: it scores the kills, shows the bucket and the script's info cards, watches for the
/// end, and then settles the result, saves it and opens its pop-up. Each level start makes a new one.
class LevelController : public Lifetime {
public:
    /// The battlefield has its food already. Floating scores go into `scoreLayer`.
    LevelController(Battlefield& field, Services& services, Layer& scoreLayer, Bucket& bucket,
                    Continuations continuations);

    /// Adds the events that the actors raise, in place of any that the script has under their names.
    void addBuiltInEvents(LevelLogic& logic);

    Outcome outcome() const { return result; }

    /// The level is won, and its pop-up about to open.
    Signal<> won;

    // The script's actions.
    void SetEnemiesToKillVar(const Record& arguments);
    void ShowInfoAboutBug(const Record& arguments) { showCard(HelpTab::bugs, arguments); }
    void ShowInfoAboutPowerup(const Record& arguments) { showCard(HelpTab::powerups, arguments); }
    void PauseGame(const Record&) { field.pause(); }
    void ResumeGame(const Record&);

private:
    void onFrame();
    void testForEnd();
    void onEnemyKilled(const Enemy& bug);
    void onEnemyDead(const Enemy& bug);
    void onPowerupUsed(const Powerup& powerup);
    void onSpawnerSwitched(const DefaultObject& spawner, bool isActive);
    void onPlayerWon();
    void onGameOver();

    void settle(Outcome outcome);
    void showPoints(Vec2 where, Amount score, Amount bonus);
    void showCard(HelpTab tab, const Record& arguments);
    WindowParams windowParams() const;
    std::function<void()> wayOnAfterWin() const;

    /// Only one pop-up can be open, and a script may ask for more: the others wait for their turn.
    void openInTurn(std::function<void()> open);

    Battlefield& field;
    Game& game;
    Services& services;
    Layer& scoreLayer;
    Bucket& bucket;
    const Continuations continuations;

    std::deque<std::function<void()>> waitingPopUps;
    Outcome result = Outcome::none;
    bool watchesForEnd = true;
    bool coloradoSpawnerActive = false;
};

}  // namespace vex
