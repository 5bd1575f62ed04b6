#pragma once

#include <variant>

#include "core/ui/scene_manager.h"
#include "engine/audio.h"

// The screens and pop-ups through which the level and the menus reach each other.

namespace vex {

enum class MenuAction { none, openSetSelect, openLevelSelect };

struct MainMenuParams {
    static constexpr std::string_view name = "scene_mainmenu";
    MenuAction action = MenuAction::none;
    SoundRef gameMusic;  ///< a theme that is still playing
    std::string fault;   ///< why the level could not start, shown once the menu is up
};

/// Plays `levelToLoad` in `gameMode`.
struct LevelParams {
    static constexpr std::string_view name = "scene_level";
};

struct LoadingParams {
    static constexpr std::string_view name = "scene_loading";
    std::variant<MainMenuParams, LevelParams> scene;
    Effect effect = Effect::none;
    Millis delay = 250ms;
};

enum class HelpTab { powerups, bugs, howToPlay };

struct HelpParams {
    static constexpr std::string_view name = "scene_help";
    PopupPlace place;
    HelpTab tab = HelpTab::powerups;
    int pic = 1;
};

struct SingleHelpParams {
    static constexpr std::string_view name = "scene_single_help";
    PopupPlace place;
    HelpTab tab = HelpTab::bugs;
    int pic = 1;
};

struct StoreParams {
    static constexpr std::string_view name = "scene_store";
    PopupPlace place{.shaderAlpha = 0.8f};
    bool startOnFreeJuice = false;
};

struct CertificateParams {
    static constexpr std::string_view name = "scene_certificate_claim";
    PopupPlace place;
};

/// The continuations that a result pop-up chooses from.
struct WindowParams {
    PopupPlace place;
    std::function<void()> menuFunction;
    std::function<void()> restartLevelFunction;
    std::function<void()> nextLevelFunction;  ///< only after a win
};

struct LevelCompleteParams : WindowParams {
    static constexpr std::string_view name = "scene_level_complete";
};

struct GameOverParams : WindowParams {
    static constexpr std::string_view name = "scene_game_over";
};

struct SurvivalGameOverParams : WindowParams {
    static constexpr std::string_view name = "scene_survival_game_over";
};

}  // namespace vex
