// The web pop-up's own process. The game starts it with the id of its window and then steers it; see
// engine/net/web_view_protocol.h.

#include <fcntl.h>
#include <glib-unix.h>
#include <sys/socket.h>

#include <cstdio>
#include <sstream>

#include "engine/net/web_view_protocol.h"
#include "webview/overlay.h"
#include "webview/page.h"

namespace vex {
namespace {

namespace protocol = webViewProtocol;

/// Joins the page and its window to the game's socket.
class Session {
public:
    explicit Session(unsigned long gameWindow)
        : page(
              {.wantsToLoad = ask, .hasContent = [this] { set(hasContent, true); }, .failed = gtk_main_quit}),
          overlay(gameWindow, page.widget()) {
        const auto onReadable = [](int, GIOCondition, void* self) -> gboolean {
            static_cast<Session*>(self)->receive();
            return G_SOURCE_CONTINUE;
        };
        g_unix_fd_add(protocol::descriptor, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), onReadable, this);
    }

private:
    static void ask(std::string url) {
        std::erase(url, '\n');
        const std::string line = std::string(protocol::ask) + ' ' + url + '\n';
        if (send(protocol::descriptor, line.data(), line.size(), MSG_NOSIGNAL) != std::ssize(line)) {
            gtk_main_quit();
        }
    }

    void receive() {
        char block[4096];
        const ssize_t count = recv(protocol::descriptor, block, sizeof block, 0);
        if (count <= 0) return gtk_main_quit();
        inbox.append(block, count);
        for (std::size_t end; (end = inbox.find('\n')) != std::string::npos; inbox.erase(0, end + 1)) {
            obey(inbox.substr(0, end));
        }
    }

    void obey(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == protocol::place) {
            GdkRectangle area{};
            double zoom = 1;
            words >> area.x >> area.y >> area.width >> area.height >> zoom;
            overlay.place(area);
            page.setZoom(zoom);
        } else if (command == protocol::open) {
            page.open(line.substr(command.size() + 1));
        } else if (command == protocol::allow) {
            page.allowOldest();
        } else {
            set(isWanted, command == protocol::show);
        }
    }

    void set(bool& condition, bool value) {
        condition = value;
        overlay.setVisible(hasContent && isWanted);
    }

    Page page;
    Overlay overlay;
    std::string inbox;
    bool hasContent = false;
    bool isWanted = true;
};

}  // namespace
}  // namespace vex

int main(int argc, char** argv) {
    // The browser engine's own processes must not keep the socket open.
    if (argc != 2 || fcntl(vex::webViewProtocol::descriptor, F_SETFD, FD_CLOEXEC) != 0) {
        std::fputs("vexbane-webview shows web pages for the game, which starts it when needed.\n", stderr);
        return 2;
    }
    const unsigned long gameWindow = std::strtoul(argv[1], nullptr, 10);
    if (gameWindow != 0) g_setenv("GDK_BACKEND", "x11", true);
    g_setenv("GDK_SCALE", "1", true);  // the game measures in pixels
    g_unsetenv("GDK_DPI_SCALE");
    if (!gtk_init_check(nullptr, nullptr)) return 1;

    vex::Session session(gameWindow);
    gtk_main();
    std::_Exit(0);  // there is nothing to keep, and a hung page must not hold the exit up
}
