/*
 * Runs a web view as a child process and talks with it in lines of text over a socket pair. Orders
 * go out through `tell`, and the child's lines gather in `inbox`, from which `nextAddress` takes
 * at most one a call. That call also keeps the view in step with the window and notices a dead
 * child, so it has to be made regularly. Failures do not throw: `lose` marks the view as lost, and
 * its destructor closes the socket and kills the child.
 */
#include "engine/sdl/web_view_launcher.h"

#include <SDL_syswm.h>
#include <fmt/core.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/net/web_view_protocol.h"
#include "engine/sdl/sdl_graphics.h"

namespace vex {
namespace {

namespace protocol = webViewProtocol;
using Clock = std::chrono::steady_clock;

constexpr auto longestStart = 30s;
constexpr std::size_t longestLine = 4 << 20;

/// The window's X11 id; 0 under any other window system, where the view gets a window of its own.
unsigned long nativeId(SDL_Window& window) {
    SDL_SysWMinfo info{};
    // SDL reads the version to know which layout of the struct to fill, so it is set before the
    // call.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(&window, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.window : 0;
}

}  // namespace

class WebViewLauncher::Process : public WebView {
public:
    Process(WebViewLauncher& launcher, const std::string& url, const Rect& area)
        : launcher(launcher), area(area) {
        start();
        followWindow();
        // A message ends at its newline, so the rest of such an address would pass for an order of
        // its own.
        const bool isOneLine = url.find('\n') == std::string::npos;
        isOneLine ? tell(fmt::format("{} {}", protocol::open, url)) : lose("its address is malformed");
    }

    ~Process() override {
        if (socket >= 0) close(socket);
        if (id == 0) return;
        kill(id, SIGKILL);  // it keeps nothing, and may be past listening
        // A killed child stays a zombie until it is waited for. That is left to `collectFinished`,
        // so that closing a view does not block.
        launcher.ending.push_back(id);
    }

    std::optional<std::string> nextAddress() override {
        followWindow();
        if (inbox.find('\n') == std::string::npos) receive();
        const std::size_t end = inbox.find('\n');
        if (end == std::string::npos) return std::nullopt;

        const std::string line = inbox.substr(0, end);
        inbox.erase(0, end + 1);
        startDeadline.reset();
        if (!line.starts_with(protocol::ask) || line.size() == protocol::ask.size()) return std::nullopt;
        return line.substr(protocol::ask.size() + 1);
    }

    void allow() override { tell(protocol::allow); }

    void setVisible(bool visible) override {
        if (std::exchange(isVisible, visible) != visible) tell(visible ? protocol::show : protocol::hide);
    }

    bool isLost() const override { return lost; }

private:
    void start() {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return lose(std::strerror(errno));
        socket = ends[0];

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], protocol::descriptor);
        posix_spawn_file_actions_addclosefrom_np(&actions, protocol::descriptor + 1);
        std::string program = executableDirectory() / "vexbane-webview";
        std::string parent = std::to_string(nativeId(launcher.window));
        char* const arguments[] = {program.data(), parent.data(), nullptr};
        const int error = posix_spawn(&id, program.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        // While this copy of the child's end stayed open, `recv` could not return 0 to tell that
        // the child has gone.
        close(ends[1]);

        if (error == 0) return;
        // A failed spawn leaves the id undefined, and 0 keeps the destructor from killing by it.
        id = 0;
        lose(fmt::format("cannot start {}: {}", program, std::strerror(error)));
    }

    void followWindow() {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(&launcher.window, &width, &height);
        const Vec2 windowCorner = launcher.graphics.toContent({0, 0});
        // The two calls give the window's opposite corners in content units. If they lie 480 units
        // apart across a window 960 wide, the zoom is 2, and an area of 200 by 100, centred (240,
        // 160) from the corner, becomes 400 by 200 at (280, 220).
        const float zoom = width / (launcher.graphics.toContent({1, 1}).x - windowCorner.x);
        const Vec2 size = area.size() * zoom;
        const Vec2 corner = (area.center() - windowCorner) * zoom - size / 2;
        const std::string line =
            fmt::format("{} {} {} {} {} {:.4f}", protocol::place, std::lround(corner.x),
                        std::lround(corner.y), std::lround(size.x), std::lround(size.y), zoom);
        if (std::exchange(placement, line) != line) tell(line);
    }

    void tell(std::string_view message) {
        if (lost) return;
        const std::string line = fmt::format("{}\n", message);
        // A full buffer must not stall the game, nor a closed socket raise SIGPIPE. A message sent
        // in part counts as a failure too, since the next would run into its remains.
        const ssize_t sent = send(socket, line.data(), line.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent != std::ssize(line)) lose("it does not listen");
    }

    void receive() {
        if (lost) return;
        char block[65536];
        const ssize_t count = recv(socket, block, sizeof block, MSG_DONTWAIT);
        if (count > 0) inbox.append(block, count);
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) lose("it has ended");
        // `nextAddress` receives only while `inbox` holds no complete line, so this stops a line
        // that never ends, at 4 MiB and at most one block more.
        if (inbox.size() > longestLine) lose("it asks for too long an address");
        if (count < 0 && startDeadline && Clock::now() > *startDeadline) lose("it does not start");
    }

    void lose(std::string_view reason) {
        if (!std::exchange(lost, true)) logWarning(fmt::format("the web view is closed: {}", reason));
    }

    WebViewLauncher& launcher;
    Rect area;
    pid_t id = 0;
    int socket = -1;
    std::optional<Clock::time_point> startDeadline = Clock::now() + longestStart;
    std::string placement;
    std::string inbox;
    bool isVisible = true;
    bool lost = false;
};

WebViewLauncher::~WebViewLauncher() {
    for (const pid_t process : ending) waitpid(process, nullptr, 0);
}

std::unique_ptr<WebView> WebViewLauncher::open(const std::string& url, const Rect& area) {
    return std::make_unique<Process>(*this, url, area);
}

void WebViewLauncher::collectFinished() {
    // `waitpid` gives 0 while the child still runs. Its id, once it is reaped, or -1 on an error
    // drops the entry.
    std::erase_if(ending, [](pid_t process) { return waitpid(process, nullptr, WNOHANG) != 0; });
}

}  // namespace vex
