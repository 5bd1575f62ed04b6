#include "engine/net/http.h"

namespace vex {

std::unique_ptr<Transfer> Http::start(const HttpRequest& request) {
    if (!request.url.empty()) return transport.start(request);
    auto failed = std::make_unique<Transfer>();
    failed->response.emplace();
    return failed;
}

Subscription Http::send(const Lifetime& owner, const HttpRequest& request, Listener listener) {
    pending.push_back({Subscription(owner), start(request), std::move(listener)});
    return pending.back().subscription;
}

HttpResponse Http::sendAndWait(const HttpRequest& request) {
    const std::unique_ptr<Transfer> transfer = start(request);

    // The transport's own limit does not run while the request queues behind others to the same host.
    const auto deadline = std::chrono::steady_clock::now() + request.timeLimit;
    while (!transfer->response && std::chrono::steady_clock::now() < deadline) transport.work(50ms);
    return std::move(transfer->response).value_or(HttpResponse{});
}

void Http::poll() {
    if (pending.empty()) return;
    transport.work(0ms);

    // Taken off the list first, as a listener may send again.
    std::vector<Pending> finished;
    for (Pending& request : pending) {
        if (request.transfer->response || !request.subscription.isActive()) {
            finished.push_back(std::move(request));
        }
    }
    std::erase_if(pending, [](const Pending& request) { return !request.transfer; });

    for (Pending& request : finished) {
        if (!request.subscription.isActive()) continue;
        request.subscription.cancel();
        if (request.listener) request.listener(*request.transfer->response);
    }
}

}  // namespace vex
