#pragma once

#include "engine/net/oauth.h"
#include "services/sign_in_frame.h"

namespace vex {

enum class PostResult { ok, failed };

/// The microblog client. The first post of a run goes through a sign-in, whose tokens stay in memory.
class Twitter {
public:
    using Completion = std::function<void(PostResult)>;

    explicit Twitter(Game& game) : game(game) {}

    /// With tokens at hand it posts, waits and gives the result. Otherwise it opens the sign-in and gives
    /// nothing: if the player goes through with that, the result goes to `completion`, or else into an alert.
    std::optional<PostResult> postMessage(const std::string& message, Completion completion = {});

private:
    struct SignIn {
        oauth::Credentials requestToken;
        std::string message;
        Completion completion;
    };

    oauth::Client client() const;
    const std::string& callbackUrl() const;
    PostResult postStatus(const std::string& message);
    bool follow(const SignIn& signIn, const std::string& url);
    bool obtainTokens(const SignIn& signIn, const std::string& redirect);

    Game& game;
    Handle<SignInFrame> frame;
};

}  // namespace vex
