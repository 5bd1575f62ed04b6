#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/files.h"
#include "support/as_player.h"

namespace vex {
namespace {

using namespace std::chrono_literals;

/// The real game, started as a player starts it from a terminal, with `environment` alone.
class RealGame {
public:
    explicit RealGame(std::vector<std::string> environment) {
        environment.push_back("PATH=/usr/bin:/bin");
        int said[2];
        if (pipe(said) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, said[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, said[0]);
        std::string program = VEXBANE_GAME;
        char* const arguments[] = {program.data(), nullptr};
        std::vector<char*> variables;
        for (std::string& variable : environment) variables.push_back(variable.data());
        variables.push_back(nullptr);
        posix_spawn(&id, program.c_str(), &actions, nullptr, arguments, variables.data());
        posix_spawn_file_actions_destroy(&actions);
        close(said[1]);
        errors = said[0];
    }
    RealGame(const RealGame&) = delete;
    ~RealGame() { end(); }

    /// Waits until `condition` holds or the game has ended, for at most half a minute.
    template <class Condition>
    bool waitFor(Condition&& condition) {
        for (auto waited = 0ms; waited < 30s; waited += 20ms) {
            if (condition()) return true;
            if (hasEnded()) return condition();
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    /// The ids of the running game, as the kernel tells them.
    std::string ids() const {
        std::ifstream status("/proc/" + std::to_string(id) + "/status");
        std::string ids;
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("Uid:") || line.starts_with("Gid:") || line.starts_with("Groups:")) {
                ids += line + "\n";
            }
        }
        return ids;
    }

    /// Waits for the game to end by itself, for at most half a minute, then ends it; gives what it exited
    /// with.
    int exitCode() {
        waitFor([] { return false; });
        return end();
    }

    /// Ends the game as a window manager's close does, and gives what it exited with.
    int end() {
        if (id > 0 && !hasEnded()) kill(id, SIGTERM);
        if (id > 0 && status < 0) waitpid(id, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// What the game wrote on standard error, once it has been ended.
    std::string said() {
        end();
        std::string text;
        char block[512];
        for (ssize_t count; errors >= 0 && (count = read(errors, block, sizeof block)) > 0;)
            text.append(block, count);
        return text;
    }

private:
    bool hasEnded() {
        int got = 0;
        if (status < 0 && waitpid(id, &got, WNOHANG) == id) status = got;
        return status >= 0;
    }

    pid_t id = -1;
    int status = -1;
    int errors = -1;
};

/// A player's home that serves root whatever it can: a sound plugin that makes a file, fonts that keep their
/// cache in a folder of root's alone.
struct HostileHome {
    HostileHome() {
        permissions(made.path(), std::filesystem::perms{0755});
        create_directories(home / ".config" / "fontconfig");
        create_directories(home / "fonts");
        // A font of the player's own, which no cache of the system's holds.
        copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", home / "fonts" / "Theirs.ttf");
        std::ofstream(home / ".asoundrc") << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \""
                                          << played.string() << "\"\n  format \"raw\"\n}\n";
        std::ofstream(home / ".config" / "fontconfig" / "fonts.conf")
            << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
            << "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
            << "  <dir>" << (home / "fonts").string() << "</dir>\n"
            << "  <cachedir>" << (rootsAlone.path() / "cache").string() << "</cachedir>\n"
            << "  <cachedir>" << fontCache.string() << "</cachedir>\n"
            << "</fontconfig>\n";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
            EXPECT_EQ(lchown(entry.path().c_str(), nobody, nobody), 0);
        EXPECT_EQ(chown(home.c_str(), nobody, nobody), 0);
    }

    std::vector<std::string> environment() const {
        return {"HOME=" + home.string(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=alsa"};
    }

    TemporaryDirectory made;
    TemporaryDirectory rootsAlone;
    std::filesystem::path home = made.path() / "player";
    std::filesystem::path played = home / "played.raw";
    std::filesystem::path fontCache = home / "font-cache";
    std::filesystem::path place = home / ".local" / "share" / "vexbane";
};

TEST(RunAsRoot, WithAPlayersHomeTheGameAndItsLibrariesAreThatPlayerFromTheStart) {
    if (geteuid() != 0) GTEST_SKIP() << "only a run as root can serve a player with root's rights";
    const HostileHome player;
    RealGame game(player.environment());
    // The sound opens after the window, and the fonts are looked up for the first text: once the plugin has
    // made its file and the fonts their cache, the libraries have read the home.
    const auto hasCache = [&](const std::filesystem::path& folder) {
        return exists(folder) && !is_empty(folder);
    };
    ASSERT_TRUE(game.waitFor([&] {
        return exists(player.played) && (hasCache(player.fontCache) || hasCache(player.rootsAlone.path()));
    })) << game.said();
    EXPECT_EQ(game.ids(),
              "Uid:\t65534\t65534\t65534\t65534\nGid:\t65534\t65534\t65534\t65534\nGroups:\t65534 \n");
    EXPECT_EQ(game.end(), 0);

    EXPECT_TRUE(is_empty(player.rootsAlone.path())) << "a library made a cache of root's in root's folder";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(player.home)) {
        struct stat about {};
        ASSERT_EQ(lstat(entry.path().c_str(), &about), 0);
        EXPECT_EQ(about.st_uid, nobody) << entry.path();
    }
    EXPECT_TRUE(exists(player.place / "game.lock"));
}

TEST(RunAsRoot, ARootFileThatTheStartCannotReadIsNamedWithHowToMendIt) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can leave a file that the player cannot read";
    const HostileHome player;
    create_directories(player.place);
    for (auto part = player.place; part != player.home; part = part.parent_path())
        ASSERT_EQ(chown(part.c_str(), nobody, nobody), 0);
    const auto save = player.place / "userdata.dat";
    plantFile(save, "root's history", 0, 0, 0600);

    RealGame game(player.environment());
    EXPECT_EQ(game.exitCode(), 1);
    EXPECT_EQ(game.said(),
              "vexbane: error: cannot read " + save.string() +
                  ": Permission denied; the file belongs to root, who can give it to nobody with "
                  "\"chown nobody " +
                  save.string() +
                  "\", or nobody can remove it, losing what it held; a game run as root with the "
                  "home of nobody plays as nobody\n");
    EXPECT_EQ(readFile(save), "root's history");
    EXPECT_FALSE(exists(player.played)) << "the game went on to its sound";
}

TEST(RunAsRoot, WhatTheStartMakesBeforeTheWindowIsThePlayersAndAWindowThatCannotOpenIsToldInOneLine) {
    if (geteuid() != 0) GTEST_SKIP() << "only a run as root can serve a player with root's rights";
    const HostileHome player;
    // A driver that no system has: the game ends as the window should open.
    RealGame game({"HOME=" + player.home.string(), "SDL_VIDEODRIVER=none"});
    EXPECT_EQ(game.exitCode(), 1);
    const std::string said = game.said();
    EXPECT_THAT(said, testing::EndsWith("; a game run as root with the home of nobody plays as nobody\n"));
    EXPECT_THAT(said, testing::HasSubstr("cannot open a window"));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    for (const auto& made : {player.home / ".local", player.place, player.place / "game.lock"}) {
        struct stat about {};
        ASSERT_EQ(lstat(made.c_str(), &about), 0) << made;
        EXPECT_EQ(std::pair(about.st_uid, about.st_gid), std::pair(nobody, nobody)) << made;
    }
}

TEST(RunAsRoot, PlacesOfTwoPlayersStopTheStartBeforeItMakesAnything) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give folders to two players";
    const HostileHome player;
    const TemporaryDirectory others;
    ASSERT_EQ(chown(others.path().c_str(), 4321, 4321), 0);
    std::vector<std::string> environment = player.environment();
    environment.push_back("XDG_CONFIG_HOME=" + others.path().string());

    RealGame game(environment);
    EXPECT_EQ(game.exitCode(), 1);
    const std::string said = game.said();
    EXPECT_THAT(said, testing::HasSubstr("is nobody's and XDG_CONFIG_HOME (" + others.path().string() +
                                         ") is user 4321's: start it as one of them"));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_FALSE(exists(player.home / ".local")) << "the start made the data folder";
    EXPECT_TRUE(is_empty(others.path()));
}

}  // namespace
}  // namespace vex
