#pragma once

#include <cstdint>

#include "engine/net/http.h"

/// OAuth 1.0a with HMAC-SHA1 (RFC 5849).
namespace vex::oauth {

/// A consumer's key, a request token or an access token, each with its secret.
struct Credentials {
    std::string id;
    std::string secret;
};

/// The signature of a request. `parameters` are the protocol's own and those of the form; the query's are
/// taken from the address.
std::string signature(std::string_view method, const Url& url, Fields parameters,
                      std::string_view consumerSecret, std::string_view tokenSecret);

/// The token and its secret from the reply to one of the two token requests, if it has both.
std::optional<Credentials> parseToken(std::string_view reply);

/// Signed POST requests. Every call holds the game up until its reply is there, five seconds at most.
class Client {
public:
    Client(Http& http, Credentials consumer, std::int64_t now)
        : http(http), consumer(std::move(consumer)), now(now) {}

    std::optional<Credentials> requestToken(const std::string& url, const std::string& callbackUrl);
    std::optional<Credentials> accessToken(const std::string& url, const Credentials& requestToken,
                                           const std::string& verifier);
    HttpResponse post(const std::string& url, const Fields& form, const Credentials& accessToken);

private:
    HttpResponse send(const std::string& url, const Fields& form, const Credentials& token, Fields protocol);

    Http& http;
    Credentials consumer;
    std::int64_t now;
};

}  // namespace vex::oauth
