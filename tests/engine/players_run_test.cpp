/*
 * Checks which user the game runs as when root starts it. The environment and the data folder give
 * the places of the run, the owners of those places name a player, and the process must become
 * that player for good or refuse to start. The first tests ask for the player within this process,
 * under a temporary environment; the later ones run a child as the game and judge its exit code,
 * its error output and the files it leaves. Root is needed to give files away, so other users skip
 * them.
 */
#include "engine/base/players_run.h"

#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/fsuid.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/base/files.h"
#include "engine/sdl/desktop.h"
#include "support/as_player.h"

namespace vex {
namespace {

// A second player, distinct from nobody and root. The refusal below expects it to be called by its
// number.
constexpr uid_t other = 4321;

/// Sets the variables of the environment for as long as it lives, and puts the old ones back.
class Environment {
public:
    // Clears all the listed variables first, so the tester's own settings cannot name a player.
    // The values are then set in order and a later one replaces an earlier one of the same name.
    // Only the listed variables are put back, so a value for another one would outlive the object.
    explicit Environment(std::initializer_list<std::pair<const char*, std::string>> values) {
        for (const char* variable :
             {"HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
              "XDG_RUNTIME_DIR", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
            const char* const old = std::getenv(variable);
            // Copied into a string, because the pointer from getenv need not survive the changes
            // that follow. An unset variable is kept as nullopt, to tell it from one that is set
            // but empty.
            kept.emplace_back(variable, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(variable);
        }
        for (const auto& [variable, value] : values) setenv(variable, value.c_str(), 1);
    }
    // A copy would put the old values back a second time, perhaps over newer ones.
    Environment(const Environment&) = delete;
    ~Environment() {
        for (const auto& [variable, old] : kept) old ? setenv(variable, old->c_str(), 1) : unsetenv(variable);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> kept;
};

/// A folder of the tests' own, made someone's.
struct FolderOf {
    explicit FolderOf(uid_t owner) {
        // Giving a folder to another user takes root, so tests skip for others before they make
        // one.
        if (chown(made.path().c_str(), owner, owner) != 0) ADD_FAILURE() << "cannot give " << made.path();
    }
    std::string operator/(const char* part) const { return (made.path() / part).string(); }
    std::string path() const { return made.path().string(); }

    TemporaryDirectory made;
};

// Runs the whole chain from data folder to places to owner. Gives nullopt if the places name no
// player, and lets the exception through if they name two.
std::optional<uid_t> playerNamedBy(const Path& dataFolder = {}) {
    const auto player = playerOf(placesOfTheRun(dataFolderOf(dataFolder)));
    return player ? std::optional(player->user) : std::nullopt;
}

TEST(PlayersRun, EachPlaceOfTheRunNamesItsOwnerWhereItIsNotRoots) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to someone else";
    const FolderOf roots(0);
    const FolderOf players(nobody);
    // Does not exist, so the owner has to come from the nearest folder above that does.
    const std::string missing = players / "not/there/yet";
    struct Case {
        const char* variable;
        std::string value;
    };
    const Case cases[] = {
        {"HOME", players.path()},
        {"HOME", missing},
        {"TMPDIR", players.path()},
        {"XDG_DATA_HOME", players.path()},
        {"XDG_CONFIG_HOME", players.path()},
        {"XDG_CACHE_HOME", players.path()},
        {"XDG_STATE_HOME", players.path()},
        {"XDG_RUNTIME_DIR", players.path()},
        {"XDG_DATA_DIRS", "/usr/share:" + players.path()},
        {"XDG_CONFIG_DIRS", players.path() + ":/etc/xdg"},
    };
    for (const Case& place : cases) {
        SCOPED_TRACE(std::string(place.variable) + "=" + place.value);
        // HOME is root's unless the case replaces it; for the HOME cases the second pair wins. So
        // the one place under test is all that can name the player.
        const Environment environment{{"HOME", roots.path()}, {place.variable, place.value}};
        EXPECT_EQ(playerNamedBy(), nobody);
    }
    {
        SCOPED_TRACE("the data folder");
        const Environment environment{{"HOME", roots.path()}};
        EXPECT_EQ(playerNamedBy(missing), nobody);
        EXPECT_EQ(playerNamedBy(), std::nullopt) << "a home of root's";
    }
    {
        SCOPED_TRACE("a place that is not an absolute path, which no library reads");
        const Environment environment{{"HOME", roots.path()}, {"XDG_CONFIG_HOME", "relative/config"}};
        const Path was = std::filesystem::current_path();
        // From inside the player's folder, the relative path would lead to a place of the player's
        // if it were read. That it names no player shows it is ignored.
        ASSERT_EQ(chdir(players.path().c_str()), 0);
        EXPECT_EQ(playerNamedBy(), std::nullopt);
        std::filesystem::current_path(was);
    }
}

TEST(PlayersRun, ALinkLeadsToItsMakersRunWhereverItLeadsAndRootsLinksAreFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to someone else";
    const FolderOf roots(0);
    const FolderOf players(nobody);
    // This link points back to root's own folder, and lchown changes the owner of the link and not
    // of its target. So only the link's maker can name the player here, while below it is only the
    // target of root's link that can.
    const Path theirs = roots / "theirs";
    create_symlink(roots.path(), theirs);
    ASSERT_EQ(lchown(theirs.c_str(), nobody, nobody), 0);
    const Path rootsLink = roots / "roots";
    create_symlink(players.path(), rootsLink);
    // The sub folders do not exist, so links must also be noticed on the way to a missing end.
    for (const Path& home : {theirs, theirs / "sub", rootsLink, rootsLink / "sub"}) {
        SCOPED_TRACE(home);
        const Environment environment{{"HOME", home.string()}};
        EXPECT_EQ(playerNamedBy(), nobody);
    }
    const Environment environment{{"HOME", (roots / "plain/missing")}};
    EXPECT_EQ(playerNamedBy(), std::nullopt);
}

TEST(PlayersRun, PlacesOfTwoPlayersStopTheStartInOneLineThatNamesBoth) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to someone else";
    const FolderOf players(nobody);
    const FolderOf others(other);
    const Environment environment{{"HOME", players.path()}, {"XDG_CACHE_HOME", others.path()}};
    try {
        // Has to throw. If it returns, the next line reports that one of the two was silently
        // taken.
        playerNamedBy();
        ADD_FAILURE() << "took one of two players";
    } catch (const std::runtime_error& refusal) {
        const std::string said = refusal.what();
        // With XDG_DATA_HOME cleared, the data folder is derived from HOME, and so the message
        // names that folder and not the variable.
        EXPECT_THAT(said, testing::HasSubstr("(" + players / ".local/share/vexbane" + ") is nobody's"));
        EXPECT_THAT(said, testing::HasSubstr("XDG_CACHE_HOME (" + others.path() + ") is user 4321's"));
        EXPECT_EQ(said.find('\n'), std::string::npos) << said;
    }
}

/// The ids of the process, as the kernel tells them: real, effective, saved and file-system.
std::string idsOfThisProcess() {
    // Read from the kernel because the usual calls do not show the saved and file-system ids. The
    // lines keep the kernel's order: Uid, Gid, Groups.
    std::ifstream status("/proc/self/status");
    std::string line;
    std::string ids;
    while (std::getline(status, line)) {
        if (line.starts_with("Uid:") || line.starts_with("Gid:") || line.starts_with("Groups:")) {
            ids += line + "\n";
        }
    }
    return ids;
}

TEST(PlayersRun, ARunAsRootWithAPlayersHomeIsThatPlayerInEveryIdForGood) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can become someone else";
    const FolderOf players(nobody);
    // A file of root's alone, and a folder that only root's group may write.
    const FolderOf roots(0);
    plantFile(roots / "secret", "root's", 0, 0, 0600);
    const Path groups = roots / "group";
    create_directory(groups);
    // The group may write and others may do nothing, so a write succeeds only if root's group was
    // kept. The parent is opened to 0755 so that a refusal comes from these modes and not from the
    // way there.
    ASSERT_EQ(chmod(groups.c_str(), 0770), 0);
    ASSERT_EQ(chmod(roots.path().c_str(), 0755), 0);

    const ChildRun run = asTheGameOf(players.path(), [&] {
        std::fputs(idsOfThisProcess().c_str(), stderr);
        // Each way back to root must fail, which it would not if the saved id were still root's.
        // The call setfsuid reports no errors and returns the id from before: the first call shows
        // that it was nobody, and the second, with an invalid id, changes nothing and shows that
        // it still is.
        const bool isForGood = setuid(0) != 0 && seteuid(0) != 0 && setgid(0) != 0 && setfsuid(0) == nobody &&
                               static_cast<uid_t>(setfsuid(-1)) == nobody;
        const bool readsRoots = readFile(roots / "secret").has_value();
        const bool writesRootsGroups = writeScratchFile(groups / "made", "player's");
        return isForGood && !readsRoots && !writesRootsGroups ? 0 : 1;
    });
    EXPECT_EQ(run.code, 0) << run.said;
    // All four ids have changed, and the only group left is the player's. The kernel prints a
    // space after each group, hence the one before the last line break.
    EXPECT_EQ(run.said,
              "Uid:\t65534\t65534\t65534\t65534\nGid:\t65534\t65534\t65534\t65534\nGroups:\t65534 \n");
    EXPECT_TRUE(is_empty(groups));
}

TEST(PlayersRun, ARunThatCannotBecomeThePlayerDoesNotStartAndSaysWhyInOneLine) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can become someone else";
    const FolderOf players(nobody);
    const ChildRun run = asTheGameOf(
        players.path(), [] { return 0; },
        [] {
            // Root without the right to change its ids, as in a container that keeps them.
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct rights[2]{};
            if (syscall(SYS_capget, &header, rights) != 0) _exit(95);
            for (const int right : {CAP_SETUID, CAP_SETGID}) {
                // Taken from the permitted set too, since a right left there could be raised
                // again. Both numbers are below 32, so they lie in the first of the two words.
                rights[0].effective &= ~(1u << right);
                rights[0].permitted &= ~(1u << right);
            }
            if (syscall(SYS_capset, &header, rights) != 0) _exit(95);
        });
    // 97 is the refusal itself; 95 would mean that the rights could not be dropped, and 0 that the
    // game ran. The groups are named because changing them is what failed.
    EXPECT_EQ(run.code, 97);
    EXPECT_EQ(run.said, "cannot run as nobody, whose home this is: its groups Operation not permitted");
}

TEST(PlayersRun, AChildThatTheGameStartsRunsAsThePlayer) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can become someone else";
    const FolderOf players(nobody);
    // The opener that the player's settings would choose, as the browser's handler.
    const FolderOf programs(0);
    const Path opener = programs / "xdg-open";
    const std::string told = players / "told";
    // Writes to a .part file and then renames it, so the file the child waits for appears only
    // when complete. The stream is closed at the end of this statement, before the script is run.
    std::ofstream(opener) << "#!/bin/sh\nid -u > " << told << ".part; id -G >> " << told << ".part; mv "
                          << told << ".part " << told << "\n";
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
    ASSERT_EQ(chmod(programs.path().c_str(), 0755), 0);

    const ChildRun run = asTheGameOf(players.path(), [&] {
        // Puts the script ahead of an installed opener; the other folders are still needed for id
        // and mv.
        setenv("PATH", (programs.path() + ":/usr/bin:/bin").c_str(), 1);
        Browser browser;
        browser.open("https://example.org/rate");
        // Waits up to 5 s (100 times 50 ms), as the opener may still be running when open returns.
        // If time runs out, the missing file fails the checks below.
        for (int wait = 0; wait < 100 && !exists(Path(told)); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return 0;
    });
    EXPECT_EQ(run.code, 0) << run.said;
    EXPECT_EQ(readFile(told), "65534\n65534\n");
    struct stat about {};
    ASSERT_EQ(stat(Path(told).c_str(), &about), 0);
    EXPECT_EQ(about.st_uid, nobody);
}

TEST(PlayersRun, RootsOwnGameInRootsOwnHomeStaysRootAndSaves) {
    if (geteuid() != 0) GTEST_SKIP() << "only root's own game is root's";
    const FolderOf roots(0);
    const ChildRun run = asTheGameOf(roots.path(), [&] {
        // Only root's folder exists beforehand, so the data folder below it has to be made on the
        // way. The lock is held until the write is done.
        const FolderLock lock(dataFolderOf({}), std::array<std::string_view, 1>{"userdata.dat"});
        return geteuid() == 0 && getuid() == 0 && lock.folder().write("userdata.dat", "root's progress") ? 0
                                                                                                         : 1;
    });
    EXPECT_EQ(run.code, 0) << run.said;
    EXPECT_EQ(run.said, "");
    const Path save = roots / ".local/share/vexbane/userdata.dat";
    EXPECT_EQ(readFile(save), "root's progress");
    struct stat about {};
    ASSERT_EQ(stat(save.c_str(), &about), 0);
    EXPECT_EQ(about.st_uid, 0u);
}

}  // namespace
}  // namespace vex
