/*
 * Posts a status over OAuth, with a sign-in first if game.vars holds no tokens. For that,
 * postMessage asks for a request token and opens the authorize page; follow watches the addresses
 * until the callback comes, obtainTokens trades the verifier for access tokens, and postStatus
 * reads those from game.vars. The result is returned directly, handed to the completion or shown
 * on the frame, depending on the path.
 */
#include "services/twitter.h"

#include "services/post_alert.h"

namespace vex {
namespace {

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

// Built anew for each use, since it carries the current time.
oauth::Client Twitter::client() const {
    return {game.engine.http,
            {game.vars.consumer_key, game.vars.consumer_secret},
            game.engine.backend.wallClock()};
}

const std::string& Twitter::callbackUrl() const {
    return game.vars.twitterCallbackUrl.empty() ? game.vars.siteUrl : game.vars.twitterCallbackUrl;
}

std::optional<PostResult> Twitter::postMessage(const std::string& message, Completion completion) {
    const GameVars& vars = game.vars;
    // The completion is not called on this path: the caller gets the result as the return value.
    if (!vars.access_token.empty() || !vars.access_token_secret.empty()) return postStatus(message);

    const std::optional<oauth::Credentials> token =
        client().requestToken(withPath(vars.twitterOAuthUrl, "/oauth/request_token"), callbackUrl());
    SignInFrame::replace(game, frame);
    if (!token) {
        frame->finish(postFailed);
        return std::nullopt;
    }
    frame->open(withPath(vars.twitterOAuthUrl, "/oauth/authorize?oauth_token=" + token->id),
                [this, signIn = SignIn{*token, message, std::move(completion)}](const std::string& url) {
                    return follow(signIn, url);
                });
    return std::nullopt;
}

PostResult Twitter::postStatus(const std::string& message) {
    const GameVars& vars = game.vars;
    const HttpResponse reply =
        client().post(withPath(vars.twitterApiUrl, "/1/statuses/update.json"), {{"status", message}},
                      {vars.access_token, vars.access_token_secret});
    // A success status with an empty body still counts as failed.
    return reply.isSuccess() && !reply.body.empty() ? PostResult::ok : PostResult::failed;
}

bool Twitter::follow(const SignIn& signIn, const std::string& url) {
    // Both tests are needed, as the verifier's name could also turn up in the address of another
    // page.
    if (contains(url, "oauth_verifier") && isSamePage(url, callbackUrl())) {
        const PostResult result = obtainTokens(signIn, url) ? postStatus(signIn.message) : PostResult::failed;
        if (signIn.completion) {
            signIn.completion(result);
            frame->close();
        } else {
            frame->finish(result == PostResult::ok ? postedToTwitter : postFailed);
        }
        return false;
    }
    // A denial closes the frame without a result, an alert or a completion.
    if (!contains(url, "denied")) return true;
    frame->close();
    return false;
}

bool Twitter::obtainTokens(const SignIn& signIn, const std::string& redirect) {
    const Fields query = splitFields(Url::parse(redirect).value().query);
    const std::string verifier = fieldValue(query, "oauth_verifier");
    // The redirect must name the request token of this very sign-in; one that belongs to an
    // earlier attempt is turned down.
    if (verifier.empty() || fieldValue(query, "oauth_token") != signIn.requestToken.id) return false;

    const std::optional<oauth::Credentials> token = client().accessToken(
        withPath(game.vars.twitterOAuthUrl, "/oauth/access_token"), signIn.requestToken, verifier);
    if (!token) return false;
    game.vars.access_token = token->id;
    game.vars.access_token_secret = token->secret;
    return true;
}

}  // namespace vex
