#pragma once

#include <gmock/gmock.h>

#include "support/loopback_server.h"
#include "support/test_game.h"

namespace vex {

/// A game without screens whose services talk to a server on loopback.
class OnlineGame : public testing::Test {
protected:
    using Server = LoopbackServer;

    /// Starts the services, with `game.vars` as it is now, and waits for their first requests.
    void start() {
        services.emplace(game);
        settle();
    }

    /// Runs frames until every request has had its reply and the web pop-up's questions are answered.
    void settle() {
        do {
            bench.run(100ms);
            if (!game.engine.http.isIdle()) backend.http().work(5ms);
        } while (!game.engine.http.isIdle());
    }

    void navigate(const std::string& url) {
        ASSERT_TRUE(backend.webView);
        backend.webView->navigate(url);
        settle();
    }

    /// The text of the alert that shows, which it then dismisses; empty if there is none.
    std::string dismissAlert() {
        Alerts& alerts = game.engine.alerts;
        if (!alerts.current()) return "";
        const std::string message = alerts.current()->message;
        bench.run(500ms);
        bench.tap(alerts.buttonPosition(0));
        bench.run(500ms);
        return message;
    }

    /// Calls `check` for each way in which the path can let a client down.
    void forEachBadReply(const std::string& path, const std::string& goodBody,
                         const std::function<void()>& check) {
        const std::pair<std::string, Server::Handler> replies[] = {
            {"an error status", Server::reply(goodBody, 500)},
            {"nothing", Server::reply("")},
            {"an endless body", Server::endlessBody()},
            {"silence", server.silence()},
        };
        for (const auto& [name, handler] : replies) {
            SCOPED_TRACE(path + " answers with " + name);
            server.on(path, handler);
            if (name == "silence") backend.http().timeLimit = 400ms;
            check();
        }
        backend.http().timeLimit.reset();
        server.on(path, Server::reply(goodBody));
    }

    std::string scratchFile(const std::string& name) {
        return readFile(backend.directories().temporary / name).value_or("(missing)");
    }

    inline static const std::string garbage{"<html>\xff\0{\"", 10};

    Server server;
    BareGame bench{{.deviceId = "dev-1", .realNetwork = true, .model = "Test Pad"}};
    Game& game = bench.game;
    HeadlessBackend& backend = bench.backend;
    std::optional<Services> services;
};

}  // namespace vex
