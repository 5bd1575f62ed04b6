#pragma once

#include <set>

#include "core/game.h"
#include "services/facebook.h"
#include "services/game_network.h"
#include "services/twitter.h"

namespace vex {

/// Reports the player's progress to the game network, and posts for the player.
class Social {
public:
    Social(Game& game, GameNetwork& gameNetwork)
        : game(game), gameNetwork(gameNetwork), facebook(game), twitter(game) {}

    /// After every end of a level, once its results are in the player's record.
    void update();

    // The share buttons of the three result pop-ups.
    void fbPostLevelScore() { fbPost(levelResult()); }
    void fbPostGameScore() { fbPost(gameResult()); }
    void fbPostSurvivalScore() { fbPost(survivalResult()); }
    void twitterPostLevelScore() { twitterPost(levelResult()); }
    void twitterPostGameScore() { twitterPost(gameResult()); }
    void twitterPostSurvivalScore() { twitterPost(survivalResult()); }

    // The store's free-juice buttons.
    void fbGetFreeJuiceReward();
    void twitterGetFreeJuiceReward();

private:
    /// A result in the words of both networks.
    struct Boast {
        std::string message;
        std::string status;
        Amount score;
    };
    struct Offer;

    Boast levelResult() const;
    Boast gameResult() const;
    Boast survivalResult() const;
    void fbPost(const Boast& boast);
    void twitterPost(const Boast& boast);
    void scorePosted(std::string_view alertText);

    void postToFeed(std::string message, std::string caption, std::function<void()> onPosted);

    /// Tells whether the reward is still to be had, and the player if it is not.
    bool beginReward(const Offer& offer);
    void credit(const Offer& offer);

    static const Offer facebookOffer;
    static const Offer twitterOffer;

    Game& game;
    GameNetwork& gameNetwork;
    Facebook facebook;
    Twitter twitter;
    std::set<int> earned;  // as last judged in this run
};

}  // namespace vex
