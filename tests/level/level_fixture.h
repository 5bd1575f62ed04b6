#pragma once

#include <gmock/gmock.h>

#include <map>

#include "actors/bugs/enemy.h"
#include "actors/food.h"
#include "level/define_level.h"
#include "level/scene_level.h"
#include "support/test_game.h"

namespace vex {

// Pieces of scripts.

inline std::string event(const std::string& name, const std::string& actions) {
    return "<Event name='" + name + "'>" + actions + "</Event>\n";
}

inline std::string control(const std::string& action, const std::string& arguments = "") {
    return "<Action name='" + action + "' objectType='LevelController'>" + arguments + "</Action>";
}

inline std::string tag(const std::string& name, const std::string& content) {
    return "<" + name + ">" + content + "</" + name + ">";
}

inline std::string pace(int limit, double spawnDelay) {
    return tag("limit", std::to_string(limit)) + tag("spawnDelay", std::to_string(spawnDelay));
}

inline std::string activate(const std::string& kind, const std::string& params,
                            const std::string& next = "") {
    return "<Action name='ActivateSpawner' objectType='Spawner' objectName='" + kind + "Spawner'>" +
           tag("params", params) + tag("onLimitReached", next) + "</Action>";
}

/// A level that goes on and on without bringing a bug.
inline std::string quietScript() {
    return event("LevelStarted", activate("SmallBug", pace(1, 9999)));
}

/// The gameplay scene among stand-ins for the screens around it, with scripts of the test's own.
class LevelBench : public Lifetime {
public:
    /// File name to content, of files that a test adds to a folder of the resources.
    using MoreFiles = std::map<std::string, std::string>;

private:
    /// The game's resources, but with folders of levels and configuration that the test may write to, and the
    /// sprite catalogue with the test's own entries, if any.
    struct Resources : TemporaryDirectory {
        explicit Resources(const MoreFiles& moreSprites) {
            for (const auto& entry : std::filesystem::directory_iterator(findResourceDirectory())) {
                const Path twin = path() / entry.path().filename();
                if (twin.filename() == "levels" || twin.filename() == "config" ||
                    (twin.filename() == "sprites" && !moreSprites.empty())) {
                    std::filesystem::copy(entry.path(), twin);
                } else {
                    std::filesystem::create_symlink(entry.path(), twin);
                }
            }
            for (const auto& [file, text] : moreSprites) writeFileSafely(path() / "sprites" / file, text);
        }
    } resources;

    template <class Params, class Kept = Params>
    struct StandIn : Screen {
        StandIn(Engine& engine, Kept& kept, const Params& params) : Screen(engine) { kept = params; }
    };

public:
    /// `showsFaults`: a fault in a file goes to the desktop, and the game goes on past it.
    explicit LevelBench(Settings settings = {}, Vec2 windowSize = contentSize,
                        const MoreFiles& moreSprites = {}, bool showsFaults = false)
        : resources(moreSprites),
          bare({.windowSize = windowSize, .resources = resources.path(), .showsFaults = showsFaults},
               std::move(settings)) {
        defineLevelScreen(game, services);
        screens.define<StandIn<LoadingParams>, LoadingParams>(loading);
        screens.define<StandIn<SingleHelpParams>, SingleHelpParams>(card);
        screens.define<StandIn<CertificateParams>, CertificateParams>(certificate);
        screens.define<StandIn<LevelCompleteParams, WindowParams>, LevelCompleteParams>(window);
        screens.define<StandIn<GameOverParams, WindowParams>, GameOverParams>(window);
        screens.define<StandIn<SurvivalGameOverParams, WindowParams>, SurvivalGameOverParams>(window);
        game.eventLogged.connect(*this, [this](const std::string& text) { analytics.push_back(text); });
        game.loadLevels();
        game.loadUserData();
        chooseLevel(1);
    }
    ~LevelBench() override { game.engine.clearStage(); }

    BareGame bare;
    Game& game = bare.game;
    Services services{game};
    SceneManager& screens = game.sceneManager;
    LevelStats& stats = game.vars.currentLevel;
    LevelScene* level = nullptr;

    // What the stand-ins were last opened with.
    LoadingParams loading;
    SingleHelpParams card;
    CertificateParams certificate;
    WindowParams window;

    struct Note {
        std::string name;
        double seconds;  ///< of play
    };
    std::vector<Note> events;
    std::vector<Note> spawns;
    std::vector<std::string> analytics;

    /// From 1 to 54.
    void chooseLevel(int number) {
        game.vars.levelToLoad = game.vars.levels.at((number - 1) / 18).Levels.at((number - 1) % 18);
    }

    void chooseSurvival() {
        game.vars.gameMode = GameMode::survival;
        game.vars.levelToLoad = std::make_shared<LevelRecord>(LevelRecord{.File = "survival2.xml"});
    }

    void writeScript(const LevelRecord& record, const std::string& events) {
        writeFileSafely(resources.path() / "levels" / record.File, tag("Level", events));
    }

    /// Puts `text` in place of a file of "config/".
    void writeConfig(const std::string& file, std::string_view text) {
        writeFileSafely(resources.path() / "config" / file, text);
    }

    /// Changes the first `from` in a file of "config/" to `to`, and gives the line of the change.
    int spoilConfig(const std::string& file, std::string_view from, std::string_view to) {
        const Path path = resources.path() / "config" / file;
        std::string text = readFile(path).value();
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        writeFileSafely(path, text);
        return lineAt(text, at);
    }

    /// Builds the chosen level and stops before the change of screen has ended.
    void beginEntering() {
        screens.changeScene(LevelParams{});
        while (screens.screenName() != LevelParams::name) bare.step();
        level = static_cast<LevelScene*>(screens.currentScreen());
        level->eventRaised.connect(*this, [this](std::string_view name) { note(events, name); });
        level->bugSpawned.connect(*this, [this](std::string_view name) { note(spawns, name); });
    }

    void enter() {
        beginEntering();
        while (count(events, "LevelStarted") == 0) bare.step();
    }

    /// Plays the chosen level with this script in place of its own.
    void enter(const std::string& script) {
        writeScript(*game.vars.levelToLoad, script);
        enter();
    }

    Battlefield& field() { return *level->battlefield(); }

    /// Plays on while every bug is taken away as soon as it comes.
    void runWithoutBugs(Millis duration) {
        for (const Millis end = game.engine.now() + duration; game.engine.now() < end;) {
            bare.step();
            field().apply<Enemy>(&Enemy::removeSelf);
        }
    }

    void killBugs() {
        field().apply<Enemy>([](Enemy& bug) { bug.onDamage(1000); });
    }

    /// As a button of the open pop-up does.
    void closePopUp(std::function<void()> continuation = {}) {
        screens.closePopUp(std::move(continuation));
        bare.run(70ms);
    }

    std::optional<UserData> savedRecord() const {
        return SaveFile(game.engine.documents(), "userdata.dat", game.vars.saveKeyText,
                        bare.backend.device().id)
            .load();
    }

    static int count(const std::vector<Note>& notes, std::string_view name) {
        return std::ranges::count(notes, name, &Note::name);
    }

private:
    void note(std::vector<Note>& notes, std::string_view name) {
        notes.push_back({std::string(name), field().playTime().count()});
    }
};

struct LevelTest : testing::Test, LevelBench {};

}  // namespace vex
