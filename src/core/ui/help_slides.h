/*
 * Holds the help cards in three compile-time tables and finds one by its tab and number.
 * findHelpSlide() gets the tab's table from helpSlides() as a span, so tables of different lengths
 * pass through the same range check. The pointer it returns leads into a table that lasts as long
 * as the program, so a caller may keep it and must not free it.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/ui/screen_params.h"

namespace vex {

/// One help card: a picture, and the key of the help text that is drawn over it.
struct HelpSlide {
    // The tables below fill both views from string literals, which last for the whole run; a view
    // of a temporary string would be left dangling.
    std::string_view file;
    std::string_view text;
};

inline constexpr Vec2 helpCardSize{255, 195};

// The level scripts and the power-ups' `helpIndex` count these from 1, so their order is fixed.

inline constexpr std::array<HelpSlide, 19> slidesBugs{{
    {"images_iphone/help/small_bug.jpg", "help_bug_small_bug"},
    {"images_iphone/help/slug.jpg", "help_bug_slug"},
    {"images_iphone/help/big_fly.jpg", "help_bug_big_fly"},
    {"images_iphone/help/ninja.jpg", "help_bug_ninja"},
    {"images_iphone/help/roach.jpg", "help_bug_roach"},
    {"images_iphone/help/termit.jpg", "help_bug_termite"},
    {"images_iphone/help/bomb.jpg", "help_bug_bomb"},
    {"images_iphone/help/pink_mama.jpg", "help_bug_pink_mama"},
    {"images_iphone/help/incognito.jpg", "help_bug_incognito"},
    {"images_iphone/help/small_fly.jpg", "help_bug_small_fly"},
    {"images_iphone/help/green-hopper.jpg", "help_bug_jumper"},
    {"images_iphone/help/stinky.jpg", "help_bug_stinky_bug"},
    {"images_iphone/help/hydra.jpg", "help_bug_splitter"},
    {"images_iphone/help/strong.jpg", "help_bug_strong"},
    {"images_iphone/help/digger.jpg", "help_bug_digger"},
    {"images_iphone/help/flying_bug.jpg", "help_bug_flying_bug"},
    {"images_iphone/help/colorado.jpg", "help_bug_colorado"},
    {"images_iphone/help/armored.jpg", "help_bug_armored"},
    {"images_iphone/help/egg_planter.jpg", "help_bug_queen"},
}};

// A new card needs the array's length raised with it. More entries than the length do not compile,
// while fewer leave empty cards at the end, which findHelpSlide() would still hand out.
inline constexpr std::array<HelpSlide, 12> slidesPerks{{
    {"images_iphone/help/frogs.jpg", "help_perk_frogs"},
    {"images_iphone/help/mine.jpg", "help_perk_mine"},
    {"images_iphone/help/shield.jpg", "help_perk_shield"},
    {"images_iphone/help/electric_shield.jpg", "help_perk_electric_shield"},
    {"images_iphone/help/repair.jpg", "help_perk_food_restore"},
    {"images_iphone/help/god_finger.jpg", "help_perk_god_finger"},
    {"images_iphone/help/spray.jpg", "help_perk_spray"},
    {"images_iphone/help/catana.jpg", "help_perk_catana"},
    {"images_iphone/help/slow_down.jpg", "help_perk_slow_down"},
    {"images_iphone/help/ice.jpg", "help_perk_ice"},
    {"images_iphone/help/fire.jpg", "help_perk_fire"},
    {"images_iphone/help/radar.jpg", "help_perk_radar"},
}};

// Juice is number 2 here; a card put in before it would take that number and make juice 3, so a
// new card belongs at the end.
inline constexpr std::array<HelpSlide, 5> slidesHowToPlay{{
    {"images_iphone/help/how_to_play.jpg", "help_play_how_to_play"},
    {"images_iphone/help/juice.jpg", "help_play_juice"},
    {"images_iphone/help/panel.jpg", "help_play_panel"},
    {"images_iphone/help/stars.jpg", "help_play_stars"},
    {"images_iphone/help/store.jpg", "help_play_store"},
}};

// The perks are also the fallback: a tab without a branch of its own here shows them.
constexpr std::span<const HelpSlide> helpSlides(HelpTab tab) {
    if (tab == HelpTab::bugs) return slidesBugs;
    if (tab == HelpTab::howToPlay) return slidesHowToPlay;
    return slidesPerks;
}

/// The card with that number, counted from 1; null if the list has none.
constexpr const HelpSlide* findHelpSlide(HelpTab tab, int number) {
    const std::span<const HelpSlide> slides = helpSlides(tab);
    // The range is tested before the index is used, because a span does not check it. Among the 12
    // perks, number 12 gives index 11, the radar, while 0 and 13 give null.
    return number >= 1 && number <= std::ssize(slides) ? &slides[number - 1] : nullptr;
}

}  // namespace vex
