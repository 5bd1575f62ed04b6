#include "engine/base/files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/base/log.h"

namespace vex {
namespace {

constexpr uid_t nobody = 65534;  // permissions do not stop root

/// The failing writes happen in a child process, which may be limited and killed.
class SafeWriteDeathTest : public testing::Test {
protected:
    SafeWriteDeathTest() { writeFileSafely(file, "old"); }

    [[noreturn]] void writeAndExit() { _exit(writeFileSafely(file, std::string(100'000, 'n')) ? 0 : 1); }

    [[noreturn]] void writeBeyondLimit(void (*onLimit)(int)) {
        std::signal(SIGXFSZ, onLimit);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        writeAndExit();
    }

    [[noreturn]] void writeAsOrdinaryUser() {
        if (geteuid() == 0 && setuid(nobody) != 0) _exit(2);
        writeAndExit();
    }

    TemporaryDirectory folder;
    Path file = folder.path() / "save";
};

TEST_F(SafeWriteDeathTest, AFullDiskIsReportedAndLeavesTheOldFile) {
    EXPECT_EXIT(writeBeyondLimit(SIG_IGN), testing::ExitedWithCode(1), "cannot write .*save");
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(SafeWriteDeathTest, BeingKilledHalfWayLeavesTheOldFileAndTheNextWriteWorks) {
    EXPECT_EXIT(writeBeyondLimit([](int) { raise(SIGKILL); }), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(readFile(file), "old");
    EXPECT_TRUE(writeFileSafely(file, "new"));
    EXPECT_EQ(readFile(file), "new");
}

TEST_F(SafeWriteDeathTest, AnUnwritableFolderIsReportedAndLeavesTheOldFile) {
    permissions(folder.path(), std::filesystem::perms{0555});
    EXPECT_EXIT(writeAsOrdinaryUser(), testing::ExitedWithCode(1), "cannot write .*save");
    permissions(folder.path(), std::filesystem::perms{0700});
    EXPECT_EQ(readFile(file), "old");
}

/// Runs `body` with TMPDIR set to `value`, or unset for nothing, and then puts the old one back.
template <class Body>
void withTmpdir(const char* value, Body&& body) {
    struct Restorer {
        ~Restorer() { old ? setenv("TMPDIR", old->c_str(), 1) : unsetenv("TMPDIR"); }
        std::optional<std::string> old;
    } restorer{std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt};
    value ? setenv("TMPDIR", value, 1) : unsetenv("TMPDIR");
    body();
}

TEST(TemporaryDirectory, TakesItsPlaceFromTmpdirAndNamesTmpdirWhenItCannot) {
    const TemporaryDirectory outer;
    const std::string chosen = outer.path().string();
    withTmpdir(chosen.c_str(), [&] { EXPECT_EQ(TemporaryDirectory().path().parent_path(), outer.path()); });
    for (const char* unset : {"", static_cast<const char*>(nullptr)}) {
        withTmpdir(unset, [] { EXPECT_EQ(TemporaryDirectory().path().parent_path(), "/tmp"); });
    }

    writeFileSafely(outer.path() / "file", "");
    for (const std::string& unusable : {std::string("/nonexistent"), chosen + "/file"}) {
        SCOPED_TRACE(unusable);
        withTmpdir(unusable.c_str(), [&] {
            try {
                TemporaryDirectory();
                ADD_FAILURE() << "made a folder";
            } catch (const DataError& error) {
                const std::string message = error.what();
                EXPECT_TRUE(message.starts_with("TMPDIR=" + unusable + ": ")) << message;
                EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            }
        });
    }
}

TEST(SafeWrite, TwoWritersAtOnceNeverLeaveAFileHalfWritten) {
    const TemporaryDirectory folder;
    const Path file = folder.path() / "save";
    const std::string contents[] = {std::string(40'000, 'a'), std::string(60'000, 'b')};
    ASSERT_TRUE(writeFileSafely(file, contents[0]));

    std::vector<pid_t> writers;
    for (const std::string& content : contents) {
        const pid_t writer = fork();
        if (writer == 0) {
            for (int round = 0; round < 150; ++round) writeFileSafely(file, content);
            _exit(0);
        }
        writers.push_back(writer);
    }
    const auto isWhole = [&](const std::optional<std::string>& found) {
        return found == contents[0] || found == contents[1];
    };
    int reads = 0;
    int spoilt = 0;
    while (!writers.empty()) {
        spoilt += !isWhole(readFile(file));
        ++reads;
        std::erase_if(writers, [](pid_t writer) { return waitpid(writer, nullptr, WNOHANG) == writer; });
    }
    EXPECT_EQ(spoilt, 0) << "of " << reads << " reads";
    EXPECT_TRUE(isWhole(readFile(file)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(OwnFiles, ANamedPipeInPlaceOfAFileIsNotWaitedForAndASaveReplacesIt) {
    const TemporaryDirectory folder;
    const Path pipe = folder.path() / "save";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    testing::internal::CaptureStderr();
    EXPECT_EQ(readFile(pipe), std::nullopt);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr(pipe.string() + " is not a file"));
    EXPECT_EQ(readFile(folder.path()), std::nullopt);

    EXPECT_TRUE(writeFileSafely(pipe, "new"));
    EXPECT_EQ(readFile(pipe), "new");
}

TEST(OwnFiles, ALinkInPlaceOfAFileIsReplacedAndWhatItNamedStaysWhole) {
    using Write = bool (*)(const Path&, std::string_view);
    for (const Write write : {Write{writeFileSafely}, Write{writeScratchFile}}) {
        const TemporaryDirectory folder;
        const TemporaryDirectory outside;
        const Path kept = outside.path() / "kept";
        const Path absent = outside.path() / "absent";
        const std::string content(31, 'k');
        ASSERT_TRUE(writeFileSafely(kept, content));
        const Path symbolic = folder.path() / "cache";
        const Path dangling = folder.path() / "cache2";
        const Path hard = folder.path() / "cache3";
        create_symlink(kept, symbolic);
        create_symlink(absent, dangling);
        create_hard_link(kept, hard);

        for (const Path& link : {symbolic, dangling, hard}) {
            SCOPED_TRACE(link.filename().string());
            EXPECT_TRUE(write(link, ""));
            EXPECT_TRUE(is_regular_file(symlink_status(link)));
            EXPECT_EQ(readFile(link), "");
        }
        EXPECT_EQ(readFile(kept), content);
        EXPECT_FALSE(exists(absent));
    }
}

TEST(FolderLock, KeepsOthersOutUntilItsHolderEndsHoweverItEnds) {
    const TemporaryDirectory folder;
    const TemporaryDirectory elsewhere;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const FolderLock lock(folder.path());
        (void)!write(ready[1], "!", 1);
        pause();
        _exit(0);
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);

    EXPECT_THROW(FolderLock{folder.path()}, std::runtime_error);
    EXPECT_NO_THROW(FolderLock{elsewhere.path()});
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_NO_THROW(FolderLock{folder.path()});
    EXPECT_NO_THROW(FolderLock{folder.path()}) << "a lock lets go when it goes";
    close(ready[0]);
    close(ready[1]);
}

TEST(FolderLock, ALinkInPlaceOfTheLockFileIsNotFollowedAndTheFolderIsStillHeld) {
    const TemporaryDirectory folder;
    const TemporaryDirectory outside;
    const Path target = outside.path() / "made";
    create_symlink(target, folder.path() / "game.lock");

    const FolderLock lock(folder.path());
    EXPECT_FALSE(exists(symlink_status(target)));
    EXPECT_THROW(FolderLock{folder.path()}, std::runtime_error);
}

/// Runs `body` in a child that has become an ordinary user, and gives what the child exited with.
template <class Body>
int asOrdinaryUser(Body&& body) {
    const pid_t child = fork();
    if (child == 0) _exit(setgid(nobody) == 0 && setuid(nobody) == 0 ? body() : 99);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST(FolderLock, ALockFileThatRootLeftStillKeepsOrdinaryGamesApart) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can leave a lock file that an ordinary user cannot open";
    const TemporaryDirectory home;
    const Path folder = home.path() / "data";
    create_directory(folder);
    ASSERT_EQ(chown(home.path().c_str(), nobody, nobody), 0);
    ASSERT_EQ(chown(folder.c_str(), nobody, nobody), 0);
    { const FolderLock byRoot(folder); }
    ASSERT_TRUE(exists(folder / "game.lock"));
    const Path draft = folder / ".userdata.dat.vexbane-draft-a1B2c3";
    ASSERT_TRUE(writeFileSafely(draft, "draft"));

    int ready[2];
    int done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t first = fork();
    if (first == 0) {
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(1);
        testing::internal::CaptureStderr();
        const FolderLock lock(folder);
        const bool quiet = testing::internal::GetCapturedStderr().empty();
        (void)!write(ready[1], quiet ? "q" : "w", 1);
        char any = 0;
        (void)!read(done[0], &any, 1);
        _exit(0);
    }
    // Only the child writes, so a child that dies first ends the read at once.
    close(std::exchange(ready[1], -1));
    char said = 0;
    ASSERT_EQ(read(ready[0], &said, 1), 1) << "the first game ended before it held the folder";
    EXPECT_EQ(said, 'q') << "the first game warned that it could not hold the folder";
    EXPECT_FALSE(exists(draft)) << "the drafts left behind were not removed";

    const int second = asOrdinaryUser([&] {
        try {
            const FolderLock lock(folder);
            return 1;
        } catch (const std::runtime_error&) {
            return 0;
        }
    });
    EXPECT_EQ(second, 0) << "a second game played beside the first";
    EXPECT_THROW(FolderLock{folder}, std::runtime_error) << "root's game played beside the first";

    (void)!write(done[1], "!", 1);
    waitpid(first, nullptr, 0);
    for (int end : {ready[0], done[0], done[1]}) close(end);
}

/// What a game run as an ordinary user says when it will not hold `folder`, or "held" if it holds it.
std::string whatAGameSaysOf(const Path& folder, std::span<const std::string_view> keptFiles) {
    int said[2];
    if (pipe(said) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(1);
        std::string message = "held";
        try {
            const FolderLock lock(folder, keptFiles);
        } catch (const std::exception& refusal) {
            message = refusal.what();
        }
        (void)!write(said[1], message.data(), message.size());
        _exit(0);
    }
    close(said[1]);
    std::string message;
    char block[512];
    for (ssize_t count; (count = read(said[0], block, sizeof block)) > 0;) message.append(block, count);
    close(said[0]);
    waitpid(child, nullptr, 0);
    return message;
}

TEST(FolderLock, AKeptFileThatIsThereButCannotBeReadKeepsTheGameFromStartingAndStaysAsItWas) {
    const bool isRoot = geteuid() == 0;
    const TemporaryDirectory home;
    const Path folder = home.path() / "data";
    create_directory(folder);
    if (isRoot) {
        ASSERT_EQ(chown(home.path().c_str(), nobody, nobody), 0);
        ASSERT_EQ(chown(folder.c_str(), nobody, nobody), 0);
    }
    const Path save = folder / "userdata.dat";
    const std::string progress = "all 54 levels";
    const std::array<std::string_view, 2> kept{"userdata.dat", "device-id"};

    struct Case {
        const char* name;
        bool needsRoot;
        std::function<void()> spoil;
        std::vector<std::string> said;  ///< empty: the game holds the folder
    };
    const std::vector<Case> cases{
        {"root's, for root alone",
         true,
         [&] {
             ASSERT_EQ(chown(save.c_str(), 0, 0), 0);
             permissions(save, std::filesystem::perms{0600});
         },
         {"cannot read " + save.string() + ": Permission denied", "; the file belongs to root"}},
        {"the player's, with no rights",
         false,
         [&] {
             if (isRoot) {
                 ASSERT_EQ(chown(save.c_str(), nobody, nobody), 0);
             }
             permissions(save, std::filesystem::perms::none);
         },
         {"cannot read " + save.string() + ": Permission denied"}},
        {"readable", false, [&] { permissions(save, std::filesystem::perms{0644}); }, {}},
    };
    for (const Case& spoilt : cases) {
        SCOPED_TRACE(spoilt.name);
        if (spoilt.needsRoot && !isRoot) continue;
        ASSERT_TRUE(writeFileSafely(save, progress));
        spoilt.spoil();
        const std::string said = whatAGameSaysOf(folder, kept);
        if (spoilt.said.empty()) {
            EXPECT_EQ(said, "held");
        }
        for (const std::string& part : spoilt.said) EXPECT_THAT(said, testing::HasSubstr(part));
        if (spoilt.said.size() == 1) {
            EXPECT_THAT(said, testing::Not(testing::HasSubstr("belongs")));
        }
        permissions(save, std::filesystem::perms{0644});
        EXPECT_EQ(readFile(save), progress);
    }

    // No such file is a first run, and a pipe, a socket or a link that leads round in a loop holds no
    // progress: the next save replaces it.
    remove(save);
    EXPECT_EQ(whatAGameSaysOf(folder, kept), "held");
    ASSERT_EQ(mkfifo(save.c_str(), 0666), 0);
    EXPECT_EQ(whatAGameSaysOf(folder, kept), "held");
    remove(save);
    ASSERT_EQ(mknod(save.c_str(), S_IFSOCK | 0666, 0), 0);
    EXPECT_EQ(whatAGameSaysOf(folder, kept), "held");
    remove(save);
    create_symlink("device-id", save);
    create_symlink("userdata.dat", folder / "device-id");
    EXPECT_EQ(whatAGameSaysOf(folder, kept), "held");
}

TEST(OwnFiles, AGameRunAsRootLeavesEveryFileItMakesThePlayers) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a file for someone else";
    constexpr uid_t other = 4321;
    const TemporaryDirectory home;
    ASSERT_EQ(chown(home.path().c_str(), nobody, nobody), 0);
    const Path place = home.path() / ".local" / "share" / "vexbane";
    std::error_code error;
    createFolders(place, error);
    ASSERT_FALSE(error) << error.message();

    const Path theirs = place / "game-network.json";
    ASSERT_TRUE(writeFileSafely(theirs, "old"));
    ASSERT_EQ(chown(theirs.c_str(), other, other), 0);
    {
        const FolderLock lock(place);
        const Folder& folder = lock.folder();
        EXPECT_TRUE(folder.write("userdata.dat", "new"));
        EXPECT_TRUE(folder.writeScratch("banrota.cache", "new"));
        EXPECT_TRUE(folder.write("game-network.json", "new"));
    }
    const auto ownerOf = [](const Path& file) {
        struct stat about {};
        lstat(file.c_str(), &about);
        return std::pair{about.st_uid, about.st_gid};
    };
    for (const Path& made : {home.path() / ".local", home.path() / ".local" / "share", place,
                             place / "game.lock", place / "userdata.dat", place / "banrota.cache"}) {
        EXPECT_EQ(ownerOf(made), std::pair(nobody, nobody)) << made;
    }
    // The player may not give it the group of the third user's file that it replaced.
    EXPECT_EQ(ownerOf(theirs), std::pair(nobody, nobody)) << "a file that replaced a third user's";
    EXPECT_EQ(readFile(theirs), "new");
}

struct Stat {
    uid_t user;
    gid_t group;
    mode_t mode;
    bool operator==(const Stat&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stat& about) {
    return out << about.user << ":" << about.group << " " << std::oct << about.mode << std::dec;
}

Stat statOf(const Path& file) {
    struct stat about {};
    lstat(file.c_str(), &about);
    return {about.st_uid, about.st_gid, about.st_mode & 07777};
}

/// A home of the player's, for a game run as root with the player's HOME, and the player's data folder in it.
struct PlayersHome {
    PlayersHome() {
        create_directory(place);
        for (const Path& folder : {home.path(), place}) EXPECT_EQ(chown(folder.c_str(), nobody, nobody), 0);
    }

    /// A file in the folder, as an earlier run left it.
    void leave(std::string_view name, const std::string& content, uid_t user, gid_t group,
               mode_t mode) const {
        const Path file = place / name;
        ASSERT_TRUE(writeFileSafely(file, content));
        ASSERT_EQ(chown(file.c_str(), user, group), 0);
        ASSERT_EQ(chmod(file.c_str(), mode), 0);
    }

    TemporaryDirectory home;
    Path place = home.path() / "vexbane";
};

TEST(OwnFiles, ARunAsRootGivesThePlayerBackEveryFileThatAnEarlierOneLeftRoots) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can leave a file that the player cannot replace";
    const PlayersHome player;
    const std::array<std::string_view, 3> kept{"userdata.dat", "game-network.json", "device-id"};
    struct Left {
        std::string_view name;
        uid_t user;
        gid_t group;
        mode_t mode;
        gid_t groupAfter;
    };
    const Left left[] = {
        {"userdata.dat", 0, 0, 0644, nobody},
        {"game-network.json", 0, 0, 0600, nobody},
        {"device-id", 0, 0, 0600, nobody},
        {"game.lock", 0, 0, 0600, nobody},
        // The player's own, but with no rights for them, as a save made under a default ACL may be.
        {"level_01.xml", nobody, 0, 0000, nobody},
        {"banrota.cache", nobody, 100, 0040, 100},
    };
    for (const Left& file : left)
        player.leave(file.name, std::string(file.name), file.user, file.group, file.mode);

    {
        const FolderLock asRoot(player.place, kept);
        const std::array<std::string_view, 2> copies{"level_01.xml", "banrota.cache"};
        asRoot.folder().giveBack(copies);
        EXPECT_TRUE(asRoot.folder().write("userdata.dat", "progress"));
    }
    for (const Left& file : left) {
        const Stat now = statOf(player.place / file.name);
        EXPECT_EQ(now.user, nobody) << file.name;
        EXPECT_EQ(now.group, file.groupAfter) << file.name;
        EXPECT_EQ(now.mode & 0600, 0600u) << file.name;
    }
    EXPECT_EQ(whatAGameSaysOf(player.place, kept), "held");
    EXPECT_EQ(readFile(player.place / "userdata.dat"), "progress");
    EXPECT_EQ(readFile(player.place / "device-id"), "device-id");
}

TEST(OwnFiles, ARunAsRootChangesNoFileOutsideThePlayersFolderThatAHardLinkLeadsTo) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can leave a file that the player cannot have";
    const std::array<std::string_view, 1> kept{"device-id"};
    constexpr gid_t shadow = 42;
    struct Case {
        const char* name;
        std::string_view linkedAs;
        Stat outside;
    };
    const Case cases[] = {
        {"open to all", "game.lock", {0, 0, 0666}},
        {"a secret of root's and a group's", "game.lock", {0, shadow, 0640}},
        {"a secret of root's alone", "device-id", {0, 0, 0600}},
    };
    for (const Case& linked : cases) {
        SCOPED_TRACE(linked.name);
        const PlayersHome player;
        const TemporaryDirectory elsewhere;
        const Path outside = elsewhere.path() / "file";
        ASSERT_TRUE(writeFileSafely(outside, "root's"));
        ASSERT_EQ(chown(outside.c_str(), linked.outside.user, linked.outside.group), 0);
        ASSERT_EQ(chmod(outside.c_str(), linked.outside.mode), 0);
        create_hard_link(outside, player.place / linked.linkedAs);

        testing::internal::CaptureStderr();
        try {
            const FolderLock asRoot(player.place, kept);
            asRoot.folder().write("userdata.dat", "progress");
        } catch (const std::runtime_error&) {
            // A key that the player may not read stops the start, as any kept file does.
        }
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(statOf(outside), linked.outside);
        EXPECT_EQ(readFile(outside), "root's");
    }
}

/// What a game run as root with the player's HOME leaves where its data folder, or a folder above it, is a
/// link to `target`; and its log.
struct ThroughALink {
    std::string said;
    bool wasSaved = false;
};

ThroughALink playThroughALink(const PlayersHome& player, const Path& linkAt, const Path& target) {
    const Path place = player.home.path() / ".local" / "share" / "vexbane";
    const std::array<std::string_view, 3> kept{"userdata.dat", "game-network.json", "device-id"};
    ThroughALink result;
    testing::internal::CaptureStderr();
    {
        std::error_code error;
        createFolders(linkAt.parent_path(), error);
        EXPECT_FALSE(error) << error.message();
        create_symlink(target, linkAt);
        EXPECT_EQ(lchown(linkAt.c_str(), nobody, nobody), 0);
        try {
            const FolderLock asRoot(place, kept);
            result.wasSaved = asRoot.folder().write("userdata.dat", "player's");
        } catch (const std::runtime_error& refusal) {
            logError(refusal.what());
        }
    }
    result.said = testing::internal::GetCapturedStderr();
    return result;
}

/// Every file and folder under `folder`, with what a file holds.
std::vector<std::pair<Path, std::string>> everythingIn(const Path& folder) {
    std::vector<std::pair<Path, std::string>> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        found.emplace_back(entry.path(),
                           is_regular_file(entry.symlink_status()) ? *readFile(entry.path()) : "");
    }
    std::ranges::sort(found);
    return found;
}

TEST(OwnFiles, ARunAsRootWritesNothingWhereALinkLeadsOutOfThePlayersReach) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can write where the player may not";
    constexpr uid_t other = 4321;
    struct Case {
        const char* name;
        uid_t owner;
        mode_t mode;
        const char* linked;  ///< the part of ~/.local/share/vexbane that is a link
    };
    const Case cases[] = {
        {"root's folder, open to read", 0, 0755, "vexbane"},
        {"root's folder, open to read", 0, 0755, "share"},
        {"root's folder, closed", 0, 0700, ".local"},
        {"another user's folder", other, 0755, "vexbane"},
        {"another user's folder", other, 0700, "share"},
    };
    for (const Case& led : cases) {
        SCOPED_TRACE(std::string(led.name) + ", linked at " + led.linked);
        const PlayersHome player;
        const TemporaryDirectory theirs;
        // What the link leads to holds the rest of the way, and a save of its owner's.
        const Path local = player.home.path() / ".local";
        const Path linkAt = std::string_view(led.linked) == ".local"  ? local
                            : std::string_view(led.linked) == "share" ? local / "share"
                                                                      : local / "share" / "vexbane";
        const Path beyond = (local / "share" / "vexbane").lexically_relative(linkAt);
        const Path target = theirs.path() / "data";
        std::error_code error;
        createFolders(target / beyond, error);
        ASSERT_FALSE(error) << error.message();
        ASSERT_TRUE(writeFileSafely(target / beyond / "userdata.dat", "theirs"));
        for (const auto& entry : std::filesystem::recursive_directory_iterator(theirs.path())) {
            ASSERT_EQ(lchown(entry.path().c_str(), led.owner, led.owner), 0);
            if (entry.is_directory()) permissions(entry.path(), std::filesystem::perms(led.mode));
        }
        ASSERT_EQ(chmod(theirs.path().c_str(), 0755), 0);
        const auto before = everythingIn(theirs.path());

        const ThroughALink run = playThroughALink(player, linkAt, target);
        EXPECT_FALSE(run.wasSaved);
        EXPECT_EQ(everythingIn(theirs.path()), before);
        EXPECT_EQ(std::ranges::count(run.said, '\n'), 1) << run.said;
        EXPECT_THAT(run.said, testing::HasSubstr("with the rights of nobody, who may not write there"));
    }
}

TEST(OwnFiles, ARunAsRootFollowsALinkToAFolderOfThePlayersOwn) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run a game over another user's folder";
    const PlayersHome player;
    const TemporaryDirectory disk;
    const Path theirs = disk.path() / "vexbane";
    create_directory(theirs);
    for (const Path& folder : {disk.path(), theirs}) ASSERT_EQ(chown(folder.c_str(), nobody, nobody), 0);

    const ThroughALink run =
        playThroughALink(player, player.home.path() / ".local" / "share" / "vexbane", theirs);
    EXPECT_TRUE(run.wasSaved);
    EXPECT_EQ(run.said, "");
    EXPECT_EQ(readFile(theirs / "userdata.dat"), "player's");
    for (const char* name : {"userdata.dat", "game.lock"}) {
        EXPECT_EQ(statOf(theirs / name).user, nobody) << name;
    }
}

TEST(OwnFiles, APlayersSaveGetsItsModeWhereItCannotKeepTheGroupOfTheOneItReplaces) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can leave a player's file in a group not theirs";
    const PlayersHome player;
    player.leave("userdata.dat", "old", nobody, 0, 0600);
    // A mask that grants the owner nothing, as a default ACL of u::--- does.
    const int saved = asOrdinaryUser([&] {
        umask(0777);
        return Folder(player.place).write("userdata.dat", "progress") ? 0 : 1;
    });
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(statOf(player.place / "userdata.dat").mode & 0600, 0600u);
    EXPECT_EQ(whatAGameSaysOf(player.place, std::array<std::string_view, 1>{"userdata.dat"}), "held");
}

TEST(Folder, AFileFarLargerThanAnyTheGameWritesIsPassedOverUnread) {
    const TemporaryDirectory home;
    const Folder folder(home.path());
    const Path save = folder.pathOf("userdata.dat");
    ASSERT_TRUE(writeFileSafely(save, ""));
    // A hole of 64 MB: nothing of it lies on the disk, and all of it would be read.
    std::filesystem::resize_file(save, 4 * Folder::largestFile);
    const auto bytesRead = [] {
        const std::string io = readFile("/proc/self/io").value_or("");
        const std::size_t at = io.find("rchar: ");
        return at == io.npos ? 0ULL : std::stoull(io.substr(at + 7));
    };

    testing::internal::CaptureStderr();
    const unsigned long long before = bytesRead();
    EXPECT_FALSE(folder.read("userdata.dat").has_value());
    folder.requireReadable("userdata.dat");
    const unsigned long long read = bytesRead() - before;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(read, 1'000'000u);
    EXPECT_THAT(said, testing::HasSubstr(save.string() + " is larger than any file that the game writes"));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;

    EXPECT_TRUE(folder.write("userdata.dat", "progress"));
    EXPECT_EQ(folder.read("userdata.dat"), "progress");
}

TEST(Folder, ItsFilesGoWithItAndNeverIntoAFolderMadeInItsPlace) {
    const TemporaryDirectory home;
    const Path place = home.path() / "data";
    const Path moved = home.path() / "moved";
    create_directory(place);
    const FolderLock lock(place);
    const Folder& held = lock.folder();
    rename(place, moved);
    create_directory(place);

    EXPECT_TRUE(held.write("save", "kept"));
    EXPECT_TRUE(held.writeScratch("cache", "again"));
    EXPECT_EQ(readFile(moved / "save"), "kept");
    EXPECT_EQ(held.read("cache"), "again");
    EXPECT_TRUE(is_empty(place));
    EXPECT_THROW(FolderLock{moved}, std::runtime_error) << "the moved folder is no longer held";

    std::filesystem::remove_all(moved);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(held.write("save", "lost"));
    EXPECT_FALSE(held.writeScratch("cache", "lost"));
    EXPECT_EQ(held.read("save"), std::nullopt);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, testing::HasSubstr("cannot write " + (moved / "save").string() + ": "));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_TRUE(is_empty(place));
}

}  // namespace
}  // namespace vex
