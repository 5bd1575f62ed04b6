#pragma once

#include <string>

#include "assets/digit_fonts.h"
#include "assets/scale_manager.h"
#include "assets/spritedefs.h"
#include "assets/string_table.h"
#include "core/game_vars.h"
#include "core/save_file.h"
#include "core/ui/scene_manager.h"
#include "engine/engine.h"

namespace vex {

/// Titles, buttons and figures. Labels use `labelFont` of the settings.
inline constexpr const char* displayFont = "Vexbane";
inline constexpr const char* systemFont = "Helvetica";
inline constexpr const char* systemBoldFont = "Helvetica-Bold";

/// Everything that lasts for the whole run and that screens and actors share. It is handed down by
/// reference; two games in one process never meet.
class Game : public Lifetime {
public:
    Game(Backend& backend, Settings settings, std::uint64_t seed);
    ~Game() override;

    Engine engine;
    const ScaleManager scaleManager;
    GameVars vars;
    UserData user_data;  ///< replaced by every load: keep no references into it
    StringTable locale;
    const DigitFonts digitFonts;
    SpriteDefs spritedefs;
    SceneManager sceneManager;
    const SoundRef clickSound;

    /// The text for a key in the current language, with texts or whole numbers in its placeholders.
    template <class... Args>
    std::string translate(std::string_view key, const Args&... arguments) const {
        return formatText(locale.lookUp(key), std::vector<std::string>{asText(arguments)...});
    }
    void setLanguage(std::string_view code);

    /// Plays an effect if the player has effects on; else, and for a null sound, gives `noChannel`.
    Channel playSound(const SoundRef& sound, const PlayOptions& options = {});

    /// The stream of the theme that the player has chosen.
    SoundRef loadMusicTheme();

    /// Fades a theme in and loops it, if the player has music on.
    void playMusic(const SoundRef& stream, Millis fadeIn = 4000ms);

    /// Reads the level catalogue afresh. It comes before `loadUserData`, which adds an entry for each level.
    void loadLevels();

    /// Takes the saved record if there is a sound one, and otherwise keeps the one in memory.
    void loadUserData();
    bool saveUserData();

    /// Reports one of the `FlurryEvents` to whoever listens to `eventLogged`.
    template <class... Args>
    void logEvent(std::string_view event, const Args&... arguments) {
        eventLogged.emit(formatText(event, std::vector<std::string>{asText(arguments)...}));
    }
    void hideAds() { adsHidden.emit(); }

    // Where the online services plug in.
    Signal<const std::string&> eventLogged;
    Signal<> adsHidden;
    Signal<> levelsLoaded;

private:
    static std::string asText(std::string_view text) { return std::string(text); }
    static std::string asText(Amount number) { return std::to_string(number); }

    void startFrameClock();

    SaveFile saveFile;
};

}  // namespace vex
