#pragma once

#include <deque>

#include "engine/net/curl_transport.h"
#include "engine/net/web_view.h"

namespace vex {

/// Notes every request, and has it answered by a function or by the real network.
class HeadlessHttp : public HttpTransport {
public:
    explicit HeadlessHttp(bool isReal) : isReal(isReal) {}

    std::vector<HttpRequest> requests;

    /// Stands in for the servers. Without it, every request fails.
    std::function<HttpResponse(const HttpRequest&)> answer;

    /// Shortens the time limits on the real network, for whoever waits for one to pass.
    std::optional<Millis> timeLimit;

    std::unique_ptr<Transfer> start(const HttpRequest& request) override;
    void work(Millis patience) override { network.work(patience); }

private:
    bool isReal;
    CurlTransport network;
};

/// A web view that shows nothing and goes where it is told. It asks about one address a frame.
class ScriptedWebView : public WebView, public Lifetime {
public:
    ScriptedWebView(const std::string& url, const Rect& area) : url(url), area(area), wanted{url} {}

    const std::string url;
    const Rect area;
    std::vector<std::string> loaded;
    bool isVisible = true;

    /// As a link or a redirect would.
    void navigate(const std::string& address) { wanted.push_back(address); }
    void crash() { hasCrashed = true; }

    std::optional<std::string> nextAddress() override;
    void allow() override { loaded.push_back(asked); }
    void setVisible(bool visible) override { isVisible = visible; }
    bool isLost() const override { return hasCrashed; }

private:
    std::deque<std::string> wanted;
    std::string asked;
    bool hasCrashed = false;
};

}  // namespace vex
