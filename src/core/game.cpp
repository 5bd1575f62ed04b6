/*
 * Builds what a whole run shares and joins the player's settings to sound, language and saved
 * progress. Several members are made from `engine`, and `locale` from the language that `vars` has
 * worked out, so their order in the class matters. `loadLevels` fills the catalogue with which
 * `loadUserData` completes the player's record. The sound methods read that record at each call,
 * so a changed switch counts from the next one.
 */
#include "core/game.h"

#include "core/music_themes.h"

namespace vex {
namespace {

constexpr float musicVolume = 0.75f;
constexpr double godModePace = 10;

}  // namespace

Game::Game(Backend& backend, Settings settings, std::uint64_t seed)
    : engine(backend, seed),
      scaleManager(backend.graphics().pixelsPerUnit()),
      vars(std::move(settings), backend.device().language),
      locale(engine, vars.lang),
      digitFonts(engine),
      spritedefs(engine, scaleManager),
      sceneManager(engine),
      clickSound(engine.loadSound("sound/click_default.wav")),
      saveFile(engine.documents(), "userdata.dat", vars.saveKeyText, backend.device().id) {
    engine.touches.multitouch = scaleManager.GetGlobalScale() > 1;
    engine.spriteScale = scaleManager.GetContentScale();
    engine.textures.aliasFont(displayFont, "Yanone Kaffeesatz:bold");
    engine.textures.aliasFont(Settings{}.labelFont, "PT Sans Narrow:bold");
    engine.textures.aliasFont(systemFont, "DejaVu Sans");
    engine.textures.aliasFont(systemBoldFont, "DejaVu Sans:bold");
    startFrameClock();
}

Game::~Game() {
    // This body runs before any member is destroyed, so the stage is cleared while the engine and
    // the shared assets still exist.
    engine.clearStage();
}

void Game::startFrameClock() {
    // As the first listener it measures each frame once for all the others. A long frame is not clamped.
    engine.enterFrame.connect(*this, [this, previous = std::optional<Millis>()](FrameEvent& frame) mutable {
        // The first frame has no predecessor and counts 0 ms. Frames at 1000 and 1016 ms give 16,
        // or 160 with GOD_MODE.
        frame.lastFrameTime =
            (frame.time - previous.value_or(frame.time)) * (vars.GOD_MODE ? godModePace : 1);
        previous = frame.time;
    });
}

void Game::setLanguage(std::string_view code) {
    locale = StringTable(engine, code);
    vars.lang = code;
}

Channel Game::playSound(const SoundRef& sound, const PlayOptions& options) {
    return sound && user_data.settings.soundOn ? engine.audio.play(sound, options) : noChannel;
}

SoundRef Game::loadMusicTheme() {
    // Themes are numbered from 1, so theme 1 is entry 0; `at` throws for a number outside the
    // table.
    return engine.loadStream(musicThemes.at(user_data.settings.musicTheme - 1).file);
}

void Game::playMusic(const SoundRef& stream, Millis fadeIn) {
    if (!user_data.settings.musicOn) return;
    engine.audio.setVolume(musicChannel, musicVolume);
    engine.audio.play(stream, {.channel = musicChannel, .loops = loopForever, .fadeIn = fadeIn});
}

void Game::loadLevels() {
    const std::string file = "levels/levels.xml";
    vars.levels = parseLevelCatalogue(engine.readResource(file), file);
    levelsLoaded.emit();
}

void Game::loadUserData() {
    if (std::optional<UserData> saved = saveFile.load()) user_data = std::move(*saved);
    // This runs whether or not a save was found.
    user_data.complete(vars.levels);
}

bool Game::saveUserData() {
    return saveFile.save(user_data);
}

}  // namespace vex
