/*
 * Runs a level from events and from a check on each frame. Actors and script raise named events,
 * which addBuiltInEvents routes to the handlers here; the handlers update the level's counters and
 * the player's data. testForEnd raises the two end events itself, and whichever arrives first
 * passes through settle, which fixes the result, pauses the field and saves. After that, result
 * blocks further scoring, a second ending and the script's resume. Pop-ups go through openInTurn
 * and, if another is open, wait for onFrame.
 */
#include "level/level_controller.h"

#include <fmt/core.h>

#include "actors/bucket.h"
#include "actors/bugs/enemy.h"
#include "actors/food.h"
#include "actors/powerups/powerup.h"
#include "core/ui/widgets.h"
#include "level/scoring.h"
#include "services/services.h"
#include "services/vcode.h"

namespace vex {
namespace {

constexpr Seconds winDelay = 1s;
constexpr Millis gameOverDelay = 300ms;

// The type of death is tested before the damage: a frozen bug counts as frozen even if its
// damageSpeed is above 0. A normal death counts as spray only with such damage, otherwise as
// other.
KillKind kindOfKill(const Enemy& bug) {
    if (bug.deathType == DeathType::electric) return KillKind::electric;
    if (bug.deathType == DeathType::frozen) return KillKind::frozen;
    return bug.deathType == DeathType::normal && bug.damageSpeed() > 0 ? KillKind::spray : KillKind::other;
}

RetinaTextParams pointsText(std::string text) {
    return {.text = std::move(text), .font = displayFont, .size = 20, .rim = 1.5f};
}

/// A script can name a built-in event as its next wave, so the raiser may be missing or of another class.
template <class T, class Handler>
auto raisedBy(Handler handler) {
    return [handler](DefaultObject* raiser) {
        if (auto* object = dynamic_cast<T*>(raiser)) handler(*object);
    };
}

}  // namespace

LevelController::LevelController(Battlefield& field, Services& services, Layer& scoreLayer, Bucket& bucket,
                                 Continuations continuations)
    : field(field),
      game(field.game),
      services(services),
      scoreLayer(scoreLayer),
      bucket(bucket),
      continuations(std::move(continuations)) {
    // Opens the font now rather than at the first kill.
    scoreLayer.group().add<RetinaText>(pointsText("0123456789 +")).removeSelf();
    // This hangs on the engine's frames and not on the battlefield, because onFrame has work to do
    // while the field is paused.
    game.engine.enterFrame.connect(*this, [this](FrameEvent&) { onFrame(); });
}

void LevelController::addBuiltInEvents(LevelLogic& logic) {
    const auto on = [&logic](std::string name, std::function<void(DefaultObject*)> handler) {
        logic.addEvent({.name = std::move(name), .builtIn = std::move(handler)});
    };
    on("_noMoreFood", [this](DefaultObject*) { onGameOver(); });
    on("_allEnemiesDead", [this](DefaultObject*) { onPlayerWon(); });
    on("_enemyKilled", raisedBy<Enemy>([this](Enemy& bug) { onEnemyKilled(bug); }));
    on("_enemyDead", raisedBy<Enemy>([this](Enemy& bug) { onEnemyDead(bug); }));
    on("_foodHit", [this](DefaultObject*) { ++game.vars.currentLevel.foodHitCounter; });
    on("_foodRestore", [this](DefaultObject*) { game.vars.currentLevel.foodHitCounter = 0; });
    on("_powerupUsed", raisedBy<Powerup>([this](Powerup& powerup) { onPowerupUsed(powerup); }));
    // With DefaultObject as the class, the cast accepts whatever object raised the event and drops
    // only a missing one.
    on("_spawnerActivated", raisedBy<DefaultObject>([this](auto& it) { onSpawnerSwitched(it, true); }));
    on("_spawnerDeactivated", raisedBy<DefaultObject>([this](auto& it) { onSpawnerSwitched(it, false); }));
}

void LevelController::onFrame() {
    // This must stay above the test for a pause: settle and showCard pause the field, and the
    // waiting pop-ups would otherwise never get their turn. One opens per frame at most.
    if (!waitingPopUps.empty() && game.sceneManager.isScreenInteractive()) {
        // The function leaves the queue before it runs, so a pop-up queued during the call cannot
        // disturb it.
        const auto open = std::move(waitingPopUps.front());
        waitingPopUps.pop_front();
        open();
    }
    if (field.isPaused()) return;
    if (watchesForEnd) testForEnd();
    // The bucket stays while a bug of this kind is alive, even after the spawner has stopped.
    if (!coloradoSpawnerActive && field.aliveColoradosCounter == 0) bucket.hide();
}

void LevelController::testForEnd() {
    // Food is tested first, so a frame that finds both the food gone and the last enemy dead
    // counts as a loss.
    if (field.food->health() <= 0) {
        field.invokeEvent("_noMoreFood");
    } else if (field.activeSpawnersCount == 0 && field.aliveCounter == 0) {
        // Without this, each frame of the one-second delay would ask for another win event.
        watchesForEnd = false;
        field.invokeDelayedEvent(winDelay, "_allEnemiesDead");
    }
}

void LevelController::onEnemyKilled(const Enemy& bug) {
    // The result has been saved, and its pop-up must show the same figures.
    if (result != Outcome::none) return;
    const Kill kill{bug.className, bug.score, bug.juice, kindOfKill(bug)};
    // A kill worth 0 points is still passed to scoreKill; it just shows no floating text.
    const Amount bonus = scoreKill(game.vars, game.user_data, kill, game.engine.now());
    if (kill.score > 0) showPoints(bug.position(), kill.score, bonus);
}

void LevelController::showPoints(Vec2 where, Amount score, Amount bonus) {
    // A score of 50 with a bonus of 10 reads "50 +10"; without a bonus it reads "50".
    const std::string points = bonus > 0 ? fmt::format("{} +{}", score, bonus) : std::to_string(score);
    auto& text = scoreLayer.group().addAt<RetinaText>(where, pointsText(points));
    text.tweenTo({.time = 400ms,
                  .easing = ease::inQuad,
                  .y = where.y - 40,
                  .xScale = 1.5f,
                  .yScale = 1.5f,
                  .alpha = 0.5f,
                  .onComplete = [&text] { text.removeSelf(); }});
}

void LevelController::onEnemyDead(const Enemy& bug) {
    if (bug.includeIntoProgress()) ++game.vars.currentLevel.enemiesDead;
}

void LevelController::onPowerupUsed(const Powerup& powerup) {
    game.logEvent(FlurryEvents::usePowerUp, powerup.className);
    // The price moves from juice to juiceSpent, so the sum of the two stays the same. Both changes
    // reach the saved data when settle saves.
    game.user_data.juice -= powerup.price;
    game.user_data.juiceSpent += powerup.price;
    ++game.vars.currentLevel.powerups[powerup.className];
}

void LevelController::onSpawnerSwitched(const DefaultObject& spawner, bool isActive) {
    if (spawner.name != "ColoradoBugSpawner") return;
    coloradoSpawnerActive = isActive;
    if (isActive) bucket.show();
}

void LevelController::SetEnemiesToKillVar(const Record& arguments) {
    // Anything but a number above 0 leaves the count as it was.
    const double* count = arguments["count"].as<double>();
    if (count && *count > 0) game.vars.currentLevel.enemiesToKill = *count;
}

void LevelController::ResumeGame(const Record&) {
    // settle has paused the field for good. A script action that comes later must not set a
    // finished level going again.
    if (result == Outcome::none) field.resume();
}

void LevelController::showCard(HelpTab tab, const Record& arguments) {
    const SingleHelpParams card{.tab = tab, .pic = arguments.integer("imageNumber")};
    // The pop-up keeps this function and may close after the controller is gone, hence the handle
    // instead of a plain this. The function raises the script's event and does not resume the
    // field itself.
    const auto onClose = [self = Handle(*this), event = arguments.text("onClose")] {
        if (self) self->field.invokeEvent(event);
    };
    // The pause is part of the queued function, so a card that has to wait does not stop the field
    // before it opens.
    openInTurn([this, card, onClose] {
        field.pause();
        game.sceneManager.openPopUp(card, onClose);
    });
}

void LevelController::openInTurn(std::function<void()> open) {
    if (game.sceneManager.currentPopUp()) {
        waitingPopUps.push_back(std::move(open));
    } else {
        open();
    }
}

// Callers check that result is still none, so this runs once per level. The result is set before
// anything else, so that events raised from here on find the level finished.
void LevelController::settle(Outcome outcome) {
    result = outcome;
    watchesForEnd = false;
    field.pause();
    // The stats have to be updated before the save below, which would otherwise store the figures
    // from before this level.
    updateStats(game.vars, game.user_data,
                {.levelPassed = outcome == Outcome::won,
                 .playTime = field.playTime(),
                 .foodIsWhole = field.food->health() == field.food->maxHealth,
                 .wallClock = game.engine.backend.wallClock()});

    const bool isStory = game.vars.gameMode == GameMode::story;
    // A null next marks the last level of the story.
    const bool endsStory = isStory && outcome == Outcome::won && !game.vars.levelToLoad->next;
    if (endsStory && game.user_data.story.score > 0) vcode::renew(game);
    game.saveUserData();
    services.social.update();
    if (isStory) {
        game.logEvent(outcome == Outcome::won ? FlurryEvents::winLevel : FlurryEvents::looseLevel,
                      game.vars.currentLevel.id);
    }
}

void LevelController::onPlayerWon() {
    // Both end events can reach the same level, for instance when the food runs out during the
    // delay before the win. The first one decides and the other is dropped.
    if (result != Outcome::none) return;
    settle(Outcome::won);
    won.emit();
    LevelCompleteParams params{windowParams()};
    // The parameters are complete before they are queued, and the lambda copies them, since the
    // pop-up may open many frames later.
    params.nextLevelFunction = wayOnAfterWin();
    openInTurn([this, params] { game.sceneManager.openPopUp(params); });
}

void LevelController::onGameOver() {
    if (result != Outcome::none) return;
    settle(Outcome::lost);
    // The loss is already settled and saved here; just the pop-up waits for the delay. The game
    // mode is read when it opens.
    game.engine.timers.after(*this, gameOverDelay, [this] {
        openInTurn([this] {
            if (game.vars.gameMode == GameMode::story) {
                game.sceneManager.openPopUp(GameOverParams{windowParams()});
            } else {
                game.sceneManager.openPopUp(SurvivalGameOverParams{windowParams()});
            }
        });
    });
}

WindowParams LevelController::windowParams() const {
    // Binding the action turns the menu function into one without arguments, which is what the
    // pop-up's buttons call.
    return {.menuFunction = std::bind_front(continuations.menuFunction, MenuAction::none),
            .restartLevelFunction = continuations.restartLevelFunction};
}

// Chooses by mode first, then by the next level. Outside the story the way leads to the menu.
// After the last level it leads to the certificate, whose closing opens the menu. From a level of
// set 1 to one of set 2 it leads to the set selection, and within a set straight to the next
// level.
std::function<void()> LevelController::wayOnAfterWin() const {
    const LevelRecord& level = *game.vars.levelToLoad;
    const auto toMenu = windowParams().menuFunction;
    if (game.vars.gameMode != GameMode::story) return toMenu;
    if (!level.next)
        return [&screens = game.sceneManager, toMenu] { screens.openPopUp(CertificateParams{}, toMenu); };
    if (level.next->setId != level.setId)
        return std::bind_front(continuations.menuFunction, MenuAction::openSetSelect);
    return continuations.nextLevelFunction;
}

}  // namespace vex
