/*
 * Fills the three result pop-ups from the statistics kept in `game.vars`, which must be final when
 * a pop-up is constructed, since the values are read once. `currentLevel` describes the level just
 * played and `currentGame` holds sums. Each constructor adds its rows from top to bottom, then the
 * buttons with its own pair of sharing posts, while the base class runs the count-ups later.
 */
#include "screens/results.h"

#include "core/utils.h"
#include "screens/style.h"
#include "services/services.h"

namespace vex {
namespace {

using results::juiceColor;
using results::scoreColor;

/// The room for a centred line that has the best-score badge at its side.
constexpr float besideBadge = 164;

/// An amount and, if there is one, its bonus, both at the amount's pace.
std::vector<CountUp::Phase> withBonus(std::string_view label, Amount amount, std::string_view bonusLabel,
                                      Amount bonus) {
    // An amount of 1000 with a bonus of 200 gives the phases {1000, 1000} and {200, 1000}. Without
    // a bonus the second phase is left out, so no empty line is counted.
    std::vector<CountUp::Phase> phases{{label, amount, amount}};
    if (bonus > 0) phases.push_back({bonusLabel, bonus, amount});
    return phases;
}

}  // namespace

LevelCompletePopup::LevelCompletePopup(Game& game, Services& services, const LevelCompleteParams& params)
    : ResultPopup(game, params.place) {
    const LevelStats& level = game.vars.currentLevel;
    // The badge takes up the right side, so the title gets the narrower width only when the badge
    // is shown.
    addTitle(game.translate("Level %s Completed!", level.name),
             level.reachedBestScore ? besideBadge : results::widestLine);
    for (const int star : {1, 2, 3}) {
        addAt<Image>({20.0f * (star - 2), -61}, starImage(star <= level.stars), Vec2{23, 23});
    }
    if (level.perfectLevel) addNote(-42, game.translate("Perfect Wave!"), 12, besideBadge);
    if (level.reachedBestScore) addBestScoreBadge({112, -66});

    // The score is added before the juice because the order of adding is the order of running.
    addCountUp(-22, withBonus("Level Score:", level.score, "Star Bonus Score:", level.scoreStarBonus),
               "Final Level Score", scoreColor);
    addCountUp(34, withBonus("Juice squeezed:", level.juice, "Juice Bonus:", level.juiceBonus),
               "Total juice squeezed", juiceColor);
    // Only story mode offers the next level; in other modes the row ends with restart.
    addButtons(services, {&Social::twitterPostLevelScore, &Social::fbPostLevelScore}, params,
               game.vars.gameMode == GameMode::story ? Corner::next : Corner::restart);
}

GameOverPopup::GameOverPopup(Game& game, Services& services, const GameOverParams& params)
    : ResultPopup(game, params.place) {
    addTitle(game.translate("Ooops! Your Food is All Gone."));
    const GameStats& sums = game.vars.currentGame;
    addStatistic(-58, "waves.png", "Waves Cleared:", std::to_string(sums.levelsPassed), scoreColor);
    addStatistic(-34, "critters.png", "Critters squashed:", std::to_string(sums.enemiesKilled), scoreColor);
    addStatistic(-10, "perfect.png", "Perfect Waves:", std::to_string(sums.perfectWaves), scoreColor);
    addStatistic(14, "juice.png", "Juice squeezed:", std::to_string(sums.juice), juiceColor);

    // These sums stand still: no count-up is added, so nothing runs when the pop-up opens.
    constexpr float totalRow = 39;
    results::addCaption(game, *this, totalRow, "Final Score");
    results::addTotal(*this, totalRow, sums.score, scoreColor);
    addButtons(services, {&Social::twitterPostGameScore, &Social::fbPostGameScore}, params, Corner::restart);
}

// Time, score and best-score mark come from `currentLevel`, squashed critters and juice from
// `currentGame`.
SurvivalGameOverPopup::SurvivalGameOverPopup(Game& game, Services& services,
                                             const SurvivalGameOverParams& params)
    : ResultPopup(game, params.place) {
    addTitle(game.translate("SURVIVAL"));
    const LevelStats& run = game.vars.currentLevel;
    const GameStats& sums = game.vars.currentGame;
    const std::string clock = utils::secondsToClock(Seconds(run.playTime));
    addNote(-66, game.translate("Your Successful Defense Lasted %s", clock), 13);
    addStatistic(-45, "critters.png", "Critters squashed:", std::to_string(sums.enemiesKilled), scoreColor);
    addStatistic(-22, "time.png", "Play Time:", clock, scoreColor);
    addStatistic(1, "juice.png", "Juice squeezed:", std::to_string(sums.juice), juiceColor);

    if (run.reachedBestScore) addBestScoreBadge({102, 67});
    // Unlike in `withBonus`, the bonus goes at its own pace, and its phase stays even when it is
    // zero.
    addCountUp(24,
               {{"Score:", run.score, run.score}, {"Time Bonus:", run.scoreTimeBonus, run.scoreTimeBonus}},
               "Final Score", scoreColor);
    // The badge, 75 high around y 67, reaches down to 104.5, while a button in the row begins at
    // 83. With a best score the corner is therefore left without a button.
    addButtons(services, {&Social::twitterPostSurvivalScore, &Social::fbPostSurvivalScore, 40}, params,
               run.reachedBestScore ? Corner::badge : Corner::restart);
}

}  // namespace vex
