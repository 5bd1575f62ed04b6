#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/lifetime.h"
#include "engine/base/time.h"
#include "engine/net/url.h"

namespace vex {

struct HttpRequest {
    std::string url;             ///< http or https; an empty one fails without touching the network
    std::optional<Fields> form;  ///< makes it a POST; only a GET follows redirects
    Fields headers;
    Millis timeLimit = 20s;
    std::size_t sizeLimit = 2 << 20;  ///< bytes of the reply's body
};

struct HttpResponse {
    int status = 0;  ///< 0 if no whole reply came: no address, no connection, too slow or too long
    std::string body;

    bool isError() const { return status == 0; }
    bool isSuccess() const { return status >= 200 && status < 300; }
};

/// A request on its way. Destroying it abandons the request.
struct Transfer {
    virtual ~Transfer() = default;
    std::optional<HttpResponse> response;
};

/// The HTTP half of a back-end. It outlives its transfers.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    virtual std::unique_ptr<Transfer> start(const HttpRequest& request) = 0;

    /// Moves all transfers on, waiting no longer than `patience` for something to happen.
    virtual void work(Millis patience) = 0;
};

/// The game's HTTP requests.
class Http {
public:
    using Listener = std::function<void(const HttpResponse&)>;

    explicit Http(HttpTransport& transport) : transport(transport) {}

    /// The listener is called in a later frame. A request whose owner has gone is abandoned.
    Subscription send(const Lifetime& owner, const HttpRequest& request, Listener listener = {});

    /// Holds the whole game up until the reply is there or the request's time limit has passed.
    HttpResponse sendAndWait(const HttpRequest& request);

    bool isIdle() const { return pending.empty(); }

    /// Delivers the replies that have arrived. The engine calls it once a frame.
    void poll();

private:
    struct Pending {
        Subscription subscription;
        std::unique_ptr<Transfer> transfer;
        Listener listener;
    };

    std::unique_ptr<Transfer> start(const HttpRequest& request);

    HttpTransport& transport;
    std::vector<Pending> pending;
};

}  // namespace vex
