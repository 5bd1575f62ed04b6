/*
 * Holds the texts for a post's outcome and shows them in an alert with one button; showPostAlert
 * translates the text itself, so callers hand it over untranslated.
 */
#pragma once

#include "core/game.h"

namespace vex {

inline constexpr std::string_view postFailed = "Post failed.";
inline constexpr std::string_view postedToFacebook = "Your score has been posted to Facebook.";
inline constexpr std::string_view postedToTwitter = "Your score has been posted to Twitter.";

/// Tells the player what became of a post.
inline void showPostAlert(Game& game, std::string_view text, std::function<void(int)> onClose = {}) {
    game.engine.alerts.show(game.translate("Vexbane"), game.translate(text), {game.translate("Ok")},
                            std::move(onClose));
}

}  // namespace vex
