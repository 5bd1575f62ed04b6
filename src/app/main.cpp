/*
 * Turns the command line into window options and settings, then runs the game on the SDL back-end.
 * The order matters: the options are parsed first, then the player is settled, and only then are
 * the settings read and the back-end and the app made. An exception from any of these steps ends
 * in one of two handlers, which give the exit code.
 */
#include <fmt/core.h>
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>

#include "app/app.h"
#include "engine/base/log.h"
#include "engine/base/players_run.h"
#include "engine/sdl/sdl_backend.h"

namespace {

constexpr int smallestSide = 120;
constexpr int largestSide = 16384;

vex::Vec2 parseSize(const std::string& text) {
    int width = 0;
    int height = 0;
    char rest = 0;
    // The last field catches whatever follows the second number: "960x640" fills two fields and
    // passes, "960x640a" fills three and is refused, and "960x" fills only one.
    const bool isPair = std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &rest) == 2;
    if (!isPair || std::min(width, height) < smallestSide || std::max(width, height) > largestSide) {
        throw CLI::ValidationError("--size", "\"" + text + "\" is no window size such as 960x640");
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vex;
    // Beyond a limit on the size of files, a write then fails and the save with it, and the game plays on.
    std::signal(SIGXFSZ, SIG_IGN);

    WindowOptions window{.title = "Vexbane: Gnashfall"};
    std::string settingsFile;
    CLI::App options("Vexbane: Gnashfall. Squash the bugs before they eat your food.", "vexbane");
    options
        .add_option_function<std::string>(
            "--size", [&](const std::string& text) { window.size = parseSize(text); },
            "The window's size (960x640); 480x320 uses the low-resolution art")
        ->type_name("WxH");
    options.add_flag("--fullscreen", window.fullscreen, "Fill the screen");
    options.add_option("--data-dir", window.documents, "Where progress is kept (~/.local/share/vexbane)")
        ->type_name("DIR");
    options.add_option("--settings", settingsFile, "A JSON file of settings")->type_name("FILE");
    options.set_version_flag("--version", "Vexbane: Gnashfall " VEXBANE_VERSION);

    // Declared outside the try block, so that the error handler can still name the player.
    std::optional<std::string> player;
    try {
        options.parse(argc, argv);
        // Before anything reads the player's home: a run as root with a player's home is that player.
        player = becomeThePlayerOfTheRun(window.documents);
        const Settings settings = settingsFile.empty() ? Settings{} : loadSettings(settingsFile);
        window.icon = findResourceDirectory() / "icon.png";

        // Made before the app, which is built on it, and so destroyed after it.
        SdlBackend backend(window);
        App app(backend, settings, std::random_device{}());
        backend.run(app.game.engine);
        return 0;
    } catch (const CLI::Success& helpOrVersion) {
        // CLI11 reports a request for help or the version as an exception. This handler must
        // precede the one for std::exception, its base, or such a request would be logged as an
        // error.
        return options.exit(helpOrVersion);
    } catch (const std::exception& error) {
        if (player) {
            logError(fmt::format("{}; a game run as root with the home of {} plays as {}", error.what(),
                                 *player, *player));
        } else {
            logError(error.what());
        }
        return 1;
    }
}
