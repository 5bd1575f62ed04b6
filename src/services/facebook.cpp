/*
 * Posts to the player's feed with an access token that a login by redirect yields. postToFeed
 * sends at once while accessToken is set; otherwise it opens a sign-in frame whose listener,
 * follow, waits for the redirect to siteUrl, takes the token from it and hands the kept fields to
 * send. judgeFeedReply sorts the answer, and a bad one can empty accessToken, so that the next
 * post logs in again.
 */
#include "services/facebook.h"

#include "engine/base/digest.h"
#include "services/replies.h"

namespace vex {

FeedResult judgeFeedReply(const HttpResponse& reply) {
    const std::optional<Json> object = parseObject(reply.body);
    if (!object) return FeedResult::failed;
    // The body is judged before the status: an `error` member means refused whatever the status,
    // while a 200 without a JSON object has already failed.
    if (object->contains("error")) return FeedResult::refused;
    return reply.isSuccess() ? FeedResult::posted : FeedResult::failed;
}

void Facebook::postToFeed(Fields fields, Completion completion) {
    if (!accessToken.empty()) return send(std::move(fields), std::move(completion));
    const GameVars& vars = game.vars;
    if (vars.fbLoginUrl.empty()) return completion(FeedResult::failed);

    const Login login{unguessableText(), std::move(fields), std::move(completion)};
    const Fields query{{"client_id", vars.fbAppId},
                       {"redirect_uri", vars.siteUrl},
                       {"response_type", "token"},
                       {"scope", "publish_stream"},
                       {"state", login.state}};
    SignInFrame::replace(game, frame)
        .open(withQuery(vars.fbLoginUrl, query),
              [this, login](const std::string& url) { return follow(login, url); });
}

bool Facebook::follow(const Login& login, const std::string& url) {
    if (!isSamePage(url, game.vars.siteUrl)) return true;
    const Url redirect = Url::parse(url).value();
    // A token comes in the fragment and an error may come in the query, so both are read as one
    // list of fields.
    const Fields answer = decodeFields(redirect.fragment + '&' + redirect.query);
    const bool isOurs = fieldValue(answer, "state") == login.state;

    frame->close();
    if (isOurs) accessToken = fieldValue(answer, "access_token");
    // A denial that belongs to this login reaches neither branch, so its completion stays
    // uncalled.
    if (!accessToken.empty()) {
        send(login.fields, login.completion);
    } else if (!isOurs || fieldValue(answer, "error") != "access_denied") {
        login.completion(FeedResult::failed);
    }
    return false;
}

void Facebook::send(Fields fields, Completion completion) {
    fields.emplace_back("access_token", accessToken);
    game.engine.http.send(*this,
                          {.url = withPath(game.vars.fbGraphUrl, "/me/feed"), .form = std::move(fields)},
                          [this, completion = std::move(completion)](const HttpResponse& reply) {
                              const FeedResult result = judgeFeedReply(reply);
                              if (!reply.isError() && result != FeedResult::posted) accessToken.clear();
                              completion(result);
                          });
}

}  // namespace vex
