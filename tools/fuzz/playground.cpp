/*
 * Keeps a temporary resource directory whose level scripts and configuration can be overwritten,
 * and plays a new headless game from it for each input. The text goes through its loader first,
 * then into the directory, and only then does a Round start a game that reads it there. A Round
 * steps the game frame by frame and acts on what it finds: a pop-up, a running field or an open
 * power-up panel. Its random choices come from the game's generator, seeded with the length of the
 * text, so the same text is played the same way.
 */
#include "fuzz/playground.h"

#include <fstream>

#include "actors/bugs/enemy.h"
#include "actors/powerups/frog_holder.h"
#include "actors/powerups/powerup_kinds.h"
#include "core/config_loader.h"
#include "engine/base/log.h"
#include "engine/headless/headless_backend.h"
#include "level/define_level.h"
#include "level/panel/powerup_list.h"
#include "level/panel/powerup_panel.h"
#include "level/scene_level.h"
#include "screens/define_screens.h"
#include "services/services.h"

namespace vex::fuzz {
namespace {

constexpr int framesToPlay = 150;
constexpr Millis frameTime = 100ms;

constexpr const char* scriptFile = "levels/level_01.xml";
constexpr const char* everyBugAtOnce = R"(
    <Level><Event name="LevelStarted"><Action name="ActivateSpawner" objectType="Spawner">
      <params>
        <limit>1</limit> <spawnDelay>0.1</spawnDelay>
        <pawns><SmallBug><params><limit>1</limit></params></SmallBug></pawns>
      </params>
    </Action></Event></Level>)";

enum class Shopping { nothing, everything };

/// One game, opened at its first level.
class Round {
public:
    Round(const Path& resources, std::uint64_t seed)
        : backend({.resources = resources, .recording = false}), game(backend, {}, seed) {
        defineScreens(game, services);
        defineLevelScreen(game, services);
    }
    // Runs before any member is destroyed, so the stage is emptied while the services and the game
    // are still there.
    ~Round() { engine.clearStage(); }

    void play(Shopping shopping) {
        game.loadLevels();
        game.loadUserData();
        // Saved up, so that the panel sells whatever is dragged out of it.
        if (shopping == Shopping::everything) game.user_data.juice = 20'000;
        // Comes after both loads: the levels must be there to choose from, and the juice set above
        // would otherwise be replaced by the loaded data.
        game.vars.levelToLoad = game.vars.levels.at(0).Levels.at(0);
        game.sceneManager.changeScene(LevelParams{});

        for (int frame = 0; frame < framesToPlay; ++frame) {
            // Six frames (0, 25, 50, 75, 100 and 125) pass no time at all and frame 140 leaps 3 s,
            // which leaves nine frames to show what the leap did. With 143 ordinary frames, a full
            // play covers 17.3 s.
            backend.step(engine, frame == framesToPlay - 10 ? 3s : frame % 25 == 0 ? 0ms : frameTime);
            auto* level = dynamic_cast<LevelScene*>(game.sceneManager.currentScreen());
            if (!level) continue;
            if (game.sceneManager.currentPopUp()) {
                // Once the level has an outcome the play is over; any other pop-up is closed so
                // that play goes on.
                if (level->outcome() != Outcome::none) return;
                game.sceneManager.closePopUp();
            } else if (Battlefield& field = *level->battlefield(); !field.isPaused()) {
                if (shopping == Shopping::everything && frame >= firstPowerupFrame && frame % 5 == 0) {
                    // Every other one is dragged out of the panel, as a player buys it.
                    if (frame % 10 == 0) {
                        useNextPowerup(*level);
                    } else {
                        // If power-ups start at frame 33, frame 35 pauses and frame 40 uses one
                        // directly, provided the field is running by then. The open panel is dealt
                        // with in the frames between, by the last branch below.
                        level->pause();
                    }
                }
                if (frame >= firstTapFrame) useFinger(field);
            } else if (PowerupPanel& panel = *level->panel(); panel.isOpen()) {
                dragOutOfPanel(panel);
            }
        }
    }

private:
    /// Mostly a tap on a bug; now and then the finger stays down for a frame, and moves on before it lifts.
    void useFinger(Battlefield& field) {
        // Ends the touch that an earlier call left down: one held at (100, 100) moves to (150,
        // 130) and lifts there. This function runs only while the field does, so a pause in
        // between keeps the finger down for longer.
        if (finger) {
            const Vec2 end = *std::exchange(finger, {}) + Vec2{50, 30};
            backend.touch(engine, 1, TouchPhase::moved, end);
            backend.touch(engine, 1, TouchPhase::ended, end);
            return;
        }
        std::vector<Vec2> places;
        field.apply<Enemy>([&](const Enemy& bug) {
            if (contentArea.grown(-20).contains(bug.position())) places.push_back(bug.position());
        });
        const Vec2 place = places.empty() ? contentCenter : engine.random.pick(places);
        // Two times in three a plain tap; otherwise the place is kept for the next call to finish.
        if (engine.random.between(0, 2) > 0) return backend.tap(engine, place);
        finger = place;
        backend.touch(engine, 1, TouchPhase::began, place);
    }

    /// A cell that the open panel shows, dragged onto the field over three frames, and the panel closed if
    /// the drop left it open.
    void dragOutOfPanel(PowerupPanel& panel) {
        if (dragStep == 0) {
            std::vector<Vec2> shown;
            for (const PowerupCell* cell : panel.list().listItems()) {
                if (contentArea.grown(-10).contains(cell->screenPosition()))
                    shown.push_back(cell->screenPosition());
            }
            if (shown.empty() || std::exchange(hasDragged, false)) return panel.hide();
            dragFrom = engine.random.pick(shown);
            dragTo = Vec2(engine.random.between(60, 420), engine.random.between(70, 280));
            backend.touch(engine, 2, TouchPhase::began, dragFrom);
            ++dragStep;
        } else if (dragStep < 3) {
            // From (100, 40) to (400, 280) the moves go to (200, 120) and (300, 200), and the next
            // call drops at the end point. Touch 2 keeps the drag apart from a finger that
            // useFinger still holds down as touch 1.
            backend.touch(engine, 2, TouchPhase::moved, dragFrom + (dragTo - dragFrom) * (dragStep / 3.0f));
            ++dragStep;
        } else {
            backend.touch(engine, 2, TouchPhase::ended, dragTo);
            dragStep = 0;
            hasDragged = true;
        }
    }

    /// Straight onto the battlefield, which is quicker than a trip through the panel.
    void useNextPowerup(LevelScene& level) {
        const auto& cells = level.panel()->list().listItems();
        if (cells.empty()) return;
        const Vec2 drop(engine.random.between(60, 420), engine.random.between(70, 280));
        // The count goes up even when the power-up is then turned down, so the next turn tries
        // another. With 7 cells, a start at 9 uses cell 2, then 3, then 4.
        const Record config =
            cells[nextPowerup++ % cells.size()]->config.with({{"dropX", drop.x}, {"dropY", drop.y}});

        Battlefield& field = *level.battlefield();
        if (!canUse(field, config.text("script"))) return;
        if (config.has("onDragDrop")) {
            // Such a power-up is offered to the frog holders, not created on the field. The touch
            // ends at the holder's own position, so the random drop point does not decide whether
            // it hits.
            field.apply<FrogHolder>([&](FrogHolder& holder) {
                return !holder.touch({.phase = TouchPhase::ended, .point = holder.position()}, config);
            });
        } else if (isApplicable(config)) {
            field.CreateObject(config);
        }
    }

    // The order of these members matters: the game is built on the backend, the services on the
    // game, and the random draws below need the engine. Reordering the draws changes how a given
    // input is played.
    HeadlessBackend backend;
    Game game;
    Engine& engine = game.engine;
    Services services{game};

    // Either may come first, so that neither always clears the field before the other.
    const int firstTapFrame = engine.random.between(20, 90);
    const int firstPowerupFrame = engine.random.between(10, 70);
    std::optional<Vec2> finger;
    std::size_t nextPowerup = engine.random.between(0, 99);
    int dragStep = 0;
    bool hasDragged = false;
    Vec2 dragFrom;
    Vec2 dragTo;
};

}  // namespace

Playground::Playground() {
    for (const auto& entry : std::filesystem::directory_iterator(findResourceDirectory())) {
        const Path twin = resources.path() / entry.path().filename();
        // These two are copied because replace() writes into them; through a link it would
        // overwrite the real resources. The copy takes the files directly inside each directory,
        // not those in subdirectories.
        if (twin.filename() == "levels" || twin.filename() == "config") {
            std::filesystem::copy(entry.path(), twin);
        } else {
            std::filesystem::create_symlink(entry.path(), twin);
        }
    }
}

void Playground::replace(const Path& resource, std::string_view content) {
    // The stream is a temporary, so the file is closed, with its content written out, before a
    // game reads it.
    std::ofstream(resources.path() / resource, std::ios::binary) << content;
}

void Playground::playScript(const std::string& script) {
    try {
        // Most broken texts end here, far sooner than a game could be started.
        LevelLogic({}).loadFromText(script, scriptFile);
        replace(scriptFile, script);
        Round(resources.path(), script.size()).play(Shopping::nothing);
    } catch (const DataError& refusal) {
        // Only a DataError counts as a refusal; any other exception leaves this function. The
        // Round is already destroyed by the time control gets here.
        logInfo(refusal.what());
    }
}

void Playground::playWithConfig(const Path& file, const std::string& content) {
    try {
        ConfigLoader::loadFromText(content, file);
        replace(file, content);
        // Written every time, so that a script left by playScript does not decide this play.
        replace(scriptFile, everyBugAtOnce);
        Round(resources.path(), content.size()).play(Shopping::everything);
    } catch (const DataError& refusal) {
        logInfo(refusal.what());
    }
}

}  // namespace vex::fuzz
