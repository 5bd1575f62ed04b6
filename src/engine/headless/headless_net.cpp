/*
 * Without the real network a request is answered before its transfer is returned; the web view
 * hands out queued addresses in order and keeps the latest, which is the one an approval records.
 */
#include "engine/headless/headless_net.h"

namespace vex {

std::unique_ptr<Transfer> HeadlessHttp::start(const HttpRequest& request) {
    requests.push_back(request);
    if (isReal) {
        HttpRequest limited = request;
        limited.timeLimit = timeLimit.value_or(request.timeLimit);
        return network.start(limited);
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->response = answer ? answer(request) : HttpResponse{};
    return transfer;
}

std::optional<std::string> ScriptedWebView::nextAddress() {
    if (wanted.empty()) return std::nullopt;
    asked = std::move(wanted.front());
    wanted.pop_front();
    return asked;
}

}  // namespace vex
