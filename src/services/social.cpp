/*
 * Passes progress on to the game network and turns results and rewards into posts. update judges
 * boards and achievements and ends with a single save. The share path builds a Boast, posts it
 * through Facebook or Twitter and, on a success reported back here, unlocks the social achievement
 * in scorePosted. The reward path runs beginReward, which checks that the offer is open, then the
 * post, then credit, which pays. A sign-in may lie between the check and the payment, so credit
 * checks the offer once more.
 */
#include "services/social.h"

#include "core/utils.h"
#include "services/achievements.h"
#include "services/post_alert.h"

namespace vex {
namespace {

constexpr std::string_view recommendation = "I like this Vexbane game very much!";
constexpr std::string_view alreadyRewarded = "You already got free Zoraza Duvar for your post.";

}  // namespace

/// The free juice for a post on one network.
struct Social::Offer {
    std::string_view network;
    // Pointers to members let beginReward and credit serve both networks: each Offer picks its own
    // record and its own callback on Screen.
    FreeJuiceReward UserData::Rewards::*record;
    void (Screen::*callback)();
};

const Social::Offer Social::facebookOffer{"facebook", &UserData::Rewards::facebook,
                                          &Screen::fbGetFreeJuiceRewardCallback};
const Social::Offer Social::twitterOffer{"twitter", &UserData::Rewards::twitter,
                                         &Screen::twitterGetFreeJuiceRewardCallback};

void Social::update() {
    for (const Leaderboard& board : leaderboards()) {
        const Amount score = board.score(game.user_data);
        if (score > 0) gameNetwork.setHighScore(board.id, score, utils::comma_value(score));
    }
    for (const Achievement& achievement : achievements()) {
        // An achievement tied to another mode keeps its earlier verdict in `earned`, since the
        // skip comes before the erase.
        if (achievement.onlyAfter && achievement.onlyAfter != game.vars.gameMode) continue;
        // The verdict is made afresh: with a threshold of 100, a measure of 120 and later 80 takes
        // the id out of `earned`, though the game network keeps an unlock it has recorded.
        earned.erase(achievement.id);
        if (achievement.measure(game) >= achievement.threshold) earned.insert(achievement.id);
    }
    for (const int id : earned) gameNetwork.unlockAchievement(id);
    gameNetwork.save();
}

// The message goes without the site's address, which postToFeed sends as the `link` field; the
// status has to carry it in its text.
Social::Boast Social::levelResult() const {
    const LevelStats& level = game.vars.currentLevel;
    return {game.translate("just completed Level %s and scored %s!", level.name, level.scoreTotal),
            game.translate("just completed Level %s and scored %s! %s", level.name, level.scoreTotal,
                           game.vars.siteUrl),
            level.scoreTotal};
}

Social::Boast Social::gameResult() const {
    const GameStats& run = game.vars.currentGame;
    return {game.translate("just completed %s Levels, squashed %s critters and scored %s!", run.levelsPassed,
                           run.enemiesKilled, run.score),
            game.translate("just completed %s Levels, squashed %s critters and scored %s! %s",
                           run.levelsPassed, run.enemiesKilled, run.score, game.vars.siteUrl),
            run.score};
}

Social::Boast Social::survivalResult() const {
    const GameStats& run = game.vars.currentGame;
    const std::string clock = utils::secondsToClock(Seconds(run.playTime));
    return {game.translate("successfully defended food for %s and scored %s!", clock, run.score),
            game.translate("successfully defended food for %s and scored %s! %s", clock, run.score,
                           game.vars.siteUrl),
            run.score};
}

void Social::fbPost(const Boast& boast) {
    game.logEvent(FlurryEvents::inGameFacebookPost);
    postToFeed(boast.message,
               game.translate("Think you can beat my score of %s? Hah, good luck!", boast.score),
               [this] { scorePosted(postedToFacebook); });
}

void Social::twitterPost(const Boast& boast) {
    game.logEvent(FlurryEvents::inGameTwitterPost);
    // An empty result means that the sign-in has taken over; as no completion is passed, its frame
    // reports the outcome and neither line below acts.
    const std::optional<PostResult> result = twitter.postMessage(boast.status);
    if (result == PostResult::ok) scorePosted(postedToTwitter);
    if (result == PostResult::failed) showPostAlert(game, postFailed);
}

void Social::scorePosted(std::string_view alertText) {
    // This unlock falls outside update, so it needs its own save to reach the file.
    gameNetwork.unlockAchievement(socialAchievementId);
    gameNetwork.save();
    showPostAlert(game, alertText);
}

void Social::postToFeed(std::string message, std::string caption, std::function<void()> onPosted) {
    Fields fields{{"message", std::move(message)},
                  {"name", game.translate("Vexbane")},
                  {"caption", std::move(caption)},
                  {"link", game.vars.siteUrl},
                  {"description", game.translate("Challenge Me! Download Vexbane Now.")},
                  {"picture", game.vars.iconUrl}};
    facebook.postToFeed(std::move(fields), [this, onPosted = std::move(onPosted)](FeedResult result) {
        if (result == FeedResult::posted) onPosted();
        if (result == FeedResult::failed) showPostAlert(game, postFailed);
    });
}

void Social::fbGetFreeJuiceReward() {
    if (!beginReward(facebookOffer)) return;
    postToFeed(game.translate(recommendation), game.translate("Vexbane - Stop an invasion of ravenous bugs."),
               [this] { credit(facebookOffer); });
}

void Social::twitterGetFreeJuiceReward() {
    if (!beginReward(twitterOffer)) return;
    // Runs at once if postMessage returns a result, or later from the sign-in; the result is empty
    // in the second case, so one post is not credited by both routes.
    const auto completion = [this](PostResult result) {
        result == PostResult::ok ? credit(twitterOffer) : showPostAlert(game, postFailed);
    };
    const std::string status = game.translate(recommendation) + ' ' + game.vars.siteUrl;
    if (const std::optional<PostResult> result = twitter.postMessage(status, completion)) completion(*result);
}

bool Social::beginReward(const Offer& offer) {
    // A loaded record has an entry for every level. Saving one that was never loaded would wipe the file.
    if (game.user_data.levels_data.empty()) game.loadUserData();
    if (!(game.user_data.freeJuiceRewards.*offer.record).active) {
        showPostAlert(game, alreadyRewarded);
        return false;
    }
    game.logEvent(FlurryEvents::freeJuiceRewardClick, offer.network);
    return true;
}

void Social::credit(const Offer& offer) {
    FreeJuiceReward& reward = game.user_data.freeJuiceRewards.*offer.record;
    // Another post may have been on its way at the same time.
    if (!std::exchange(reward.active, false)) return showPostAlert(game, alreadyRewarded);
    game.user_data.juice += reward.reward;
    // Saved after both changes, so the file gets the cleared offer together with the juice.
    game.saveUserData();
    game.logEvent(FlurryEvents::freeJuiceRewardReceived, offer.network);
    game.sceneManager.callFunction(offer.callback);
    showPostAlert(game, "You just got 500 Drops of Zoraza Duvar for FREE!");
}

}  // namespace vex
