/*
 * Answers HTTP requests from handlers that a test registers by path, and keeps a copy of each
 * request for it to read. The server runs on its own thread, so the handlers and the arrivals are
 * shared under one mutex. Destruction first releases the handlers that are holding back an answer,
 * then stops the server and joins its thread.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace vex {

/// A real HTTP server on a free port of this machine. It notes what arrives, and knows no path until told.
class LoopbackServer {
public:
    using Handler = httplib::Server::Handler;

    explicit LoopbackServer(std::unique_ptr<httplib::Server> listener = std::make_unique<httplib::Server>())
        : server(std::move(listener)) {
        const auto dispatch = [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex);
            arrivals.push_back(request);
            // A copy, so on() may replace the handler while this one runs. An unknown path yields
            // an empty handler and so a 404, but its request is noted all the same.
            const Handler handler = handlers[request.path];
            // Unlocked before the handler runs: a silent one would otherwise block on(),
            // requests() and every other request.
            lock.unlock();
            response.status = handler ? 200 : 404;
            if (handler) handler(request, response);
        };
        server->Get(".*", dispatch).Post(".*", dispatch).set_keep_alive_max_count(1);
        // Bound before the thread starts, so the port is known, and url() valid, once the
        // constructor returns.
        port = server->bind_to_any_port("127.0.0.1");
        if (port <= 0) throw std::runtime_error("no port on loopback");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::yield();
    }

    ~LoopbackServer() {
        // Must come before the join: a handler from silence() loops until this is set, and the
        // listening thread cannot end while one still runs.
        isStopping = true;
        server->stop();
        thread.join();
    }

    std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    void on(const std::string& path, Handler handler) {
        const std::lock_guard lock(mutex);
        handlers[path] = std::move(handler);
    }

    static Handler reply(std::string body, int status = 200) {
        return [=](const auto&, httplib::Response& response) {
            // Overrides the 200 that the dispatcher has set.
            response.status = status;
            response.set_content(body, "text/html");
        };
    }

    static Handler redirect(std::string target) {
        return [=](const auto&, httplib::Response& response) { response.set_redirect(target); };
    }

    static Handler endlessBody() {
        return [](const auto&, httplib::Response& response) {
            response.set_chunked_content_provider("application/octet-stream",
                                                  [](auto, httplib::DataSink& sink) {
                                                      const std::string block(65536, '[');
                                                      // The sink is never told that the body is done, so
                                                      // blocks of 64 KiB follow one another until a write
                                                      // fails.
                                                      return sink.write(block.data(), block.size());
                                                  });
        };
    }

    // Not static like the others, because it reads this server's isStopping; the handler must not
    // outlive the server.
    Handler silence() {
        return [this](const auto&, auto&) {
            while (!isStopping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
    }

    /// What has been asked of a path, oldest first.
    std::vector<httplib::Request> requests(const std::string& path) {
        // Returns copies, which stay valid while further requests arrive.
        const std::lock_guard lock(mutex);
        std::vector<httplib::Request> found;
        for (const httplib::Request& request : arrivals) {
            if (request.path == path) found.push_back(request);
        }
        return found;
    }

    int port = 0;

private:
    std::unique_ptr<httplib::Server> server;
    std::mutex mutex;
    std::map<std::string, Handler> handlers;
    std::vector<httplib::Request> arrivals;
    std::atomic<bool> isStopping = false;
    std::thread thread;
};

}  // namespace vex
