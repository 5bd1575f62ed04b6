#pragma once

#include "engine/net/http.h"

namespace vex {

/// Real HTTP and HTTPS, with certificates checked. The library is not started before the first request.
class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;

    std::unique_ptr<Transfer> start(const HttpRequest& request) override;
    void work(Millis patience) override;

private:
    struct Session;
    class CurlTransfer;

    std::unique_ptr<Session> session;
};

}  // namespace vex
