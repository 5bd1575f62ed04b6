/*
 * Signs POST requests and sends them, blocking until the reply. The public calls differ in the
 * token, the form and the protocol fields they pass to `send`, which signs these together with the
 * query, then puts the protocol fields in the Authorization header and the form in the body. The
 * usual order is request token, the user's consent, access token, then posts.
 */
#include "engine/net/oauth.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/base/digest.h"

namespace vex::oauth {
namespace {

constexpr Millis longestWait = 5s;

std::optional<Credentials> tokenOf(const HttpResponse& response) {
    return response.isSuccess() ? parseToken(response.body) : std::nullopt;
}

}  // namespace

std::string signature(std::string_view method, const Url& url, Fields parameters,
                      std::string_view consumerSecret, std::string_view tokenSecret) {
    std::ranges::move(decodeFields(url.query), std::back_inserter(parameters));
    // The order is that of the encoded texts: "{" comes after "a" as a byte, but its "%7B" comes
    // before.
    std::ranges::sort(parameters, {}, [](const auto& field) {
        return std::pair(percentEncode(field.first), percentEncode(field.second));
    });
    // The fields are encoded twice, once each and once as a whole: a blank becomes "%20", then
    // "%2520".
    const std::string text = fmt::format("{}&{}&{}", method, percentEncode(url.origin + url.path),
                                         percentEncode(encodeFields(parameters)));
    // The "&" stays even without a token secret, as when asking for a request token.
    return toBase64(hmacSha1(percentEncode(consumerSecret) + '&' + percentEncode(tokenSecret), text));
}

std::optional<Credentials> parseToken(std::string_view reply) {
    const Fields fields = splitFields(reply);
    Credentials token{fieldValue(fields, "oauth_token"), fieldValue(fields, "oauth_token_secret")};
    if (token.id.empty() || token.secret.empty()) return std::nullopt;
    return token;
}

std::optional<Credentials> Client::requestToken(const std::string& url, const std::string& callbackUrl) {
    return tokenOf(send(url, {}, {}, {{"oauth_callback", callbackUrl}}));
}

std::optional<Credentials> Client::accessToken(const std::string& url, const Credentials& requestToken,
                                               const std::string& verifier) {
    return tokenOf(send(url, {}, requestToken, {{"oauth_verifier", verifier}}));
}

HttpResponse Client::post(const std::string& url, const Fields& form, const Credentials& accessToken) {
    return send(url, form, accessToken, {});
}

HttpResponse Client::send(const std::string& url, const Fields& form, const Credentials& token,
                          Fields protocol) {
    const std::optional<Url> address = Url::parse(url);
    if (!address) return {};

    // The time is fixed for the life of the client, so the nonce is what tells two equal posts
    // apart.
    protocol.insert(protocol.end(), {{"oauth_consumer_key", consumer.id},
                                     {"oauth_nonce", unguessableText()},
                                     {"oauth_signature_method", "HMAC-SHA1"},
                                     {"oauth_timestamp", std::to_string(now)},
                                     {"oauth_version", "1.0"}});
    if (!token.id.empty()) protocol.emplace_back("oauth_token", token.id);

    Fields parameters = form;
    parameters.insert(parameters.end(), protocol.begin(), protocol.end());
    // The form takes part in the signature but not in the header; the signature is added
    // afterwards, as it cannot cover itself.
    const std::string proof = signature("POST", *address, parameters, consumer.secret, token.secret);

    std::string authorization = fmt::format("OAuth oauth_signature=\"{}\"", percentEncode(proof));
    for (const auto& [name, value] : protocol) {
        authorization += fmt::format(", {}=\"{}\"", name, percentEncode(value));
    }
    return http.sendAndWait(
        {.url = url, .form = form, .headers = {{"Authorization", authorization}}, .timeLimit = longestWait});
}

}  // namespace vex::oauth
