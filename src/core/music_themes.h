/*
 * Pairs each music theme's button picture with its sound file and a short name at compile time, so
 * `musicTheme` 2 is the entry at index 1, country.
 */
#pragma once

#include <array>
#include <string_view>

namespace vex {

struct MusicTheme {
    std::string_view icon;
    std::string_view file;
    std::string_view name;
};

/// The player's `musicTheme` counts these from 1.
inline constexpr std::array<MusicTheme, 3> musicThemes{{
    {"images_iphone/ui/btn_music1.png", "sound/game_music_march.ogg", "march"},
    {"images_iphone/ui/btn_music2.png", "sound/game_music_country.ogg", "country"},
    {"images_iphone/ui/btn_music3.png", "sound/game_music_latina.ogg", "latina"},
}};

}  // namespace vex
