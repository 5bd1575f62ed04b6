#include "services/analytics.h"

namespace vex {

void Analytics::start() {
    if (game.vars.FlurryUrl.empty()) return;
    report({{"type", "start"}});
    game.eventLogged.connect(*this, [this](const std::string& event) {
        report({{"type", "event"}, {"event", event}});
    });
}

void Analytics::report(Fields fields) {
    const Backend& backend = game.engine.backend;
    fields.insert(fields.end(), {{"key", game.vars.FlurryAPIKey},
                                 {"device", backend.device().id},
                                 {"time", std::to_string(backend.wallClock())}});
    game.engine.http.send(*this, {.url = game.vars.FlurryUrl, .form = std::move(fields)});
}

}  // namespace vex
