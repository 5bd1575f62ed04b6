#pragma once

#include "services/sign_in_frame.h"

namespace vex {

enum class FeedResult {
    posted,
    refused,  ///< the network has understood the post, and answers with an `error`
    failed,
};

FeedResult judgeFeedReply(const HttpResponse& reply);

/// The bridge to the social network: a login by redirect in the web pop-up, then posts to the player's feed.
/// The login lasts for the run, or until the network refuses a post.
class Facebook : public Lifetime {
public:
    using Completion = std::function<void(FeedResult)>;

    explicit Facebook(Game& game) : game(game) {}

    /// Logs in if need be, then posts. A login that the player gives up ends without a completion.
    void postToFeed(Fields fields, Completion completion);

private:
    struct Login {
        std::string state;  ///< ties the redirect to this login
        Fields fields;
        Completion completion;
    };

    bool follow(const Login& login, const std::string& url);
    void send(Fields fields, Completion completion);

    Game& game;
    Handle<SignInFrame> frame;
    std::string accessToken;
};

}  // namespace vex
