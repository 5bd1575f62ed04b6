/*
 * Starts, restarts, advances and takes down a played level. `buildStage` makes what can outlast
 * one level (battlefield, layers, bucket, power-up table and HUD), and `startLevel` then adds the
 * spawners, the controller and the script. Both run inside `starting`, which can turn a fault in
 * the data files into a refusal that sends the player to the menu. Taking down goes the other way,
 * script first and battlefield last but for the HUD. A null `field` means that no level stands,
 * and pausing, resuming, restarting and leaving test for it first.
 */
#include "level/scene_level.h"

#include "actors/bucket.h"
#include "actors/bugs/enemy.h"
#include "actors/food.h"
#include "level/battlefield_setup.h"
#include "level/hud/hud.h"
#include "level/panel/powerup_panel.h"
#include "level/pawn_table.h"
#include "level/script/script_actions.h"
#include "level/script/script_arguments.h"
#include "level/spawners/spawner_roster.h"

namespace vex {
namespace {

// Base names: "squash1" is loaded from "sound/squash1.wav".
constexpr const char* soundNames[] = {
    "squash1", "squash2",       "squash3",       "squash4", "ice_break",
    "fly1",    "fly3",          "plant",         "jump",    "bomb_bug_explosion",
    "slash1",  "slash2",        "slash3",        "spray",   "bug_crack",
    "electro", "napalm",        "freeze",        "hit",     "bite",
    "frog",    "food_recovery", "powerup_click", "slow"};

constexpr int velocityIterations = 3;
constexpr Millis panelSlideTime = 400ms;

// Two strikes a second at 100 each: a bug loses up to 200 a second while the level runs.
constexpr Millis godModePeriod = 500ms;
constexpr float godModeDamage = 100;

/// Ends something that may be running further up the stack.
template <class T>
void retire(Engine& engine, std::unique_ptr<T>& owned) {
    if (!owned) return;  // a start that was refused made it not
    // The caller may be a method of this very object, so it is handed to the engine and not
    // deleted here.
    owned->expire();
    engine.retire(std::move(owned));
}

}  // namespace

LevelScene::LevelScene(Game& game, Services& services, const MoreClasses& moreClasses, const LevelParams&)
    : Screen(game.engine), game(game), services(services), moreClasses(moreClasses) {
    for (const char* name : soundNames)
        sounds.push_back(engine.loadSound(std::string("sound/") + name + ".wav"));
    engine.physics.velocityIterations = velocityIterations;

    engine.suspended.connect(*this, [this] { pause(); });
    // The level may start or resume after the player has left. This runs before any of its own listeners.
    engine.enterFrame.connect(*this, [this](FrameEvent&) {
        // This repeats on each frame of a suspension, which costs little: `pause` returns at once
        // when the battlefield is already paused.
        if (engine.isSuspended()) pause();
    });

    // The run's totals start afresh on entry and at a restart. `nextLevelFunction` leaves them
    // alone, so they add up over the levels in between.
    game.vars.resetGameStats();
    // After a refusal the rest of the constructor is skipped: no music, no saving on exit, no god
    // mode timer. `refusal` stays filled until `onLoaded` finds it.
    if (!starting([this] {
            buildStage();
            startLevel();
        })) {
        return;  // to the menu as soon as the change into the level lets it
    }
    music = game.loadMusicTheme();
    playMusic();

    engine.exiting.connect(*this, [this] { tearDown(); });
    if (game.vars.GOD_MODE) engine.timers.every(*this, godModePeriod, [this] { smiteBugs(); });
}

LevelScene::~LevelScene() = default;

void LevelScene::onLoaded() {
    if (!refusal.empty()) return leaveWithRefusal();
    // The flag is set before `field` is tested. A second call therefore does nothing, and later
    // starts see in `startLevel` that they need not wait.
    if (std::exchange(hasLoaded, true) || !field) return;
    field->resume();
    field->invokeEvent("LevelStarted");
}

void LevelScene::buildStage() {
    field = std::make_unique<Battlefield>(game, *this);
    // The callback may be empty. It gets the battlefield while that is still bare, before the
    // layers and the level's configuration.
    if (moreClasses) moreClasses(*field);
    layers = createLayers(*field);
    bucket = buildBattlefield(*field, layers, game.vars.levelToLoad->Config);
    // The new table is complete before it replaces the old one, so at a restart the pictures they
    // share stay loaded throughout.
    powerupTable = PowerupTable(*field, layers);
    buildHud();
}

void LevelScene::buildHud() {
    overlay = add<Hud>(*field, HudParams{.onPause = [this] { pause(); }, .minPrice = powerupTable->minPrice});
    field->usageIconAdded.connect(*overlay, std::bind_front(&Hud::addPowerupUsageIcon, overlay.get()));
    field->usageIconRemoved.connect(*overlay, std::bind_front(&Hud::removePowerupUsageIcon, overlay.get()));
    // The panel is added to the HUD, not to the screen, so `removeStage` has no step of its own
    // for it.
    powerupPanel = overlay->add<PowerupPanel>(*field, powerupTable->powerups,
                                              PanelCallbacks{.resume = [this] { resume(); },
                                                             .gotoMenu = [this] { menuFunction(); },
                                                             .playMusic = [this] { playMusic(); },
                                                             .stopMusic = [this] { stopMusic(); }});
}

// Needs a standing battlefield and HUD, and no script, controller or roster left from an earlier
// level: `endScript` must have retired those.
void LevelScene::startLevel() {
    game.vars.resetLevelStats();
    announceLevel();

    const Record pawnTable = buildPawnTable(*field, layers);
    roster = std::make_unique<SpawnerRoster>(*field, layers, pawnTable);
    roster->bugSpawned.connect(*this, [this](const std::string& spawner) { bugSpawned.emit(spawner); });

    controller = std::make_unique<LevelController>(
        *field, services, *layers.hud, *bucket,
        Continuations{.menuFunction = [this](MenuAction action) { menuFunction(action); },
                      .restartLevelFunction = [this] { restartLevelFunction(); },
                      .nextLevelFunction = [this] { nextLevelFunction(); }});
    controller->won.connect(*this, [this] { overlay->updateLevelCompletionProgress(1); });
    loadScript(pawnTable);

    // This comes last because the script must be attached before its first event is raised. On
    // entry, `onLoaded` raises that event instead.
    if (hasLoaded) {
        field->invokeEvent("LevelStarted");
    } else {
        field->pause();
    }
}

void LevelScene::announceLevel() {
    const LevelRecord& level = *game.vars.levelToLoad;
    if (game.vars.gameMode == GameMode::survival) {
        overlay->setTitle(game.translate("SURVIVAL"));
        game.logEvent(FlurryEvents::startSurvival);
    } else {
        overlay->setTitle(game.translate("Level %s", level.Name));
        game.logEvent(FlurryEvents::startLevel, level.setId + " - " + level.Name);
    }
    overlay->setJuiceMultiplier();
}

void LevelScene::loadScript(const Record& pawnTable) {
    const std::string file = "levels/" + game.vars.levelToLoad->File;
    logic =
        std::make_unique<LevelLogic>(std::bind_front(runScriptAction, ScriptTargets{*field, *controller}));
    // The checks run on each action while the script loads, so a bad argument stops the start
    // inside `starting` and not in the middle of play.
    PawnCheck pawns(*field);
    ScriptCheck check(pawns, pawnTable);
    logic->loadFromText(
        engine.readResource(file), file,
        [&](const LevelAction& action, const Origin& origin) { check.check(action, origin); });
    // The list is complete only once the whole script has been read. It replaces that of the level
    // before.
    scriptPictures = std::move(pawns.pictures);
    // The order counts: in `addEvent` a later event replaces an earlier one of the same name.
    controller->addBuiltInEvents(*logic);
    logic->eventRaised.connect(*this, [this](std::string_view name) { eventRaised.emit(name); });
    field->levelLogic = *logic;
}

void LevelScene::endLevel() {
    game.saveUserData();
    endScript();
}

void LevelScene::endScript() {
    // The script goes first, since its actions refer to the controller and the battlefield.
    retire(engine, logic);
    retire(engine, controller);
    if (roster) roster->removeSpawners();
    retire(engine, roster);
}

void LevelScene::tearDown() {
    // A second call, such as one from `exiting` after the menu was chosen, neither saves nor
    // removes anything.
    if (!field) return;
    endLevel();
    removeStage();
}

void LevelScene::removeStage() {
    if (field) field->destroy();
    retire(engine, field);
    if (overlay) overlay->removeSelf();
    game.spritedefs.dispose();
}

void LevelScene::menuFunction(MenuAction action) {
    // A plain way out of a story level leads to the level selection; a survival run keeps `none`.
    if (action == MenuAction::none && game.vars.gameMode == GameMode::story)
        action = MenuAction::openLevelSelect;
    // Refused while a pop-up or another change is under way; the level must then stay whole.
    const LoadingParams wayOut{.scene = MainMenuParams{.action = action}, .effect = Effect::fade};
    if (!field || !game.sceneManager.changeScene(wayOut)) return;
    tearDown();
    engine.audio.stopAll();
}

void LevelScene::restartLevelFunction() {
    if (!field) return;
    game.vars.resetGameStats();
    tearDown();
    if (!starting([this] {
            buildStage();
            startLevel();
        })) {
        // Unlike in the constructor, the change into the level is over by now, so the menu can be
        // asked for at once.
        leaveWithRefusal();
    }
}

void LevelScene::nextLevelFunction() {
    // The outcome must be read before `endLevel`, which retires the controller; from then on
    // `outcome` gives `none`.
    if (outcome() != Outcome::won || !game.vars.levelToLoad->next) return;
    game.vars.levelToLoad = game.vars.levelToLoad->next;
    endLevel();
    overlay->reset();
    // The battlefield is kept, so the pause and the play time of the won level would otherwise
    // carry over into the next.
    field->resume();
    field->resetPlayTime();
    if (!starting([this] { startLevel(); })) leaveWithRefusal();
}

// Only `DataError` is handled. Other exceptions pass through with no clean-up here.
template <class Start>
bool LevelScene::starting(const Start& start) {
    try {
        start();
        return true;
    } catch (const DataError& error) {
        if (!engine.backend.showsFaults()) throw;
        logError(error.what());
        refusal = error.what();
        // Taken down unsaved: nothing of the refused level may reach the player's file.
        endScript();
        removeStage();
        return false;
    }
}

void LevelScene::leaveWithRefusal() {
    engine.audio.stopAll();
    const MenuAction action =
        game.vars.gameMode == GameMode::story ? MenuAction::openLevelSelect : MenuAction::none;
    // The exchange empties `refusal`, so that a later `onLoaded` does not leave a second time.
    game.sceneManager.changeScene(
        LoadingParams{.scene = MainMenuParams{.action = action, .fault = std::exchange(refusal, {})},
                      .effect = Effect::fade});
}

void LevelScene::pause() {
    if (!field || field->isPaused()) return;
    overlay->removeArrow();
    field->pause();
    powerupPanel->show(panelSlideTime);
}

void LevelScene::resume() {
    // Once the level is won or lost, closing the panel must not set it going again behind the
    // result.
    if (field && outcome() == Outcome::none) field->resume();
}

void LevelScene::refreshJuice() {
    // The handle is still empty when a start was refused before the HUD was built.
    if (powerupPanel) powerupPanel->refresh();
}

void LevelScene::playMusic() {
    game.playMusic(music);
}

void LevelScene::stopMusic() {
    engine.audio.stop(musicChannel);
}

void LevelScene::smiteBugs() {
    // The timer belongs to the engine and not to the battlefield, so the pause has to be tested
    // here.
    if (field && !field->isPaused()) field->apply<Enemy>([](Enemy& bug) { bug.onDamage(godModeDamage); });
}

}  // namespace vex
