/*
 * Checks file writing, folder locking and the folder wrapper against real file system objects:
 * size limits, killed writers, pipes, links, foreign owners and modes. Where a process must be
 * limited, killed or stripped of root, a forked child does the work, and the parent judges it by
 * exit code, pipe, captured stderr and what is left on disk. asOrdinaryUser and whatAGameSaysOf
 * give up root in the child, while PlayersHome and playAsRootWithTheHomeOf cover a game that root
 * starts over a player's home. Tests that rest on chown or on changing user skip themselves
 * without root.
 */
#include "engine/base/files.h"

#include <fmt/core.h>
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
#include "support/as_player.h"

namespace vex {
namespace {

/// The failing writes happen in a child process, which may be limited and killed.
class SafeWriteDeathTest : public testing::Test {
protected:
    // The members declared below are initialised before this body runs, so the path is ready.
    // "old" is what the tests look for after a write that failed.
    SafeWriteDeathTest() { writeFileSafely(file, "old"); }

    // The exit code carries the result to the parent: 0 for a finished write, 1 for a refused one.
    // _exit runs no destructors, so the child does not delete the folder that the parent still has
    // to look at.
    [[noreturn]] void writeAndExit() { _exit(writeFileSafely(file, std::string(100'000, 'n')) ? 0 : 1); }

    // A write that crosses the limit is first cut short: of the 100,000 bytes, 4096 fit, and the
    // next write raises SIGXFSZ. If that signal is ignored, the write fails with an error instead,
    // just as on a full disk, so the handler passed in decides between a failed write and a sudden
    // death.
    [[noreturn]] void writeBeyondLimit(void (*onLimit)(int)) {
        std::signal(SIGXFSZ, onLimit);
        // Soft and hard limit are both lowered, which needs no privilege. It cannot be raised
        // again by an ordinary user, so this belongs in a child.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        writeAndExit();
    }

    [[noreturn]] void writeAsOrdinaryUser() {
        // Root passes over permission bits, so a read-only folder would not stop it. Code 2 keeps
        // a failed change of user apart from the 1 of a refused write.
        if (geteuid() == 0 && setuid(nobody) != 0) _exit(2);
        writeAndExit();
    }

    // Must stay declared before the path, whose initialiser calls it.
    TemporaryDirectory folder;
    Path file = folder.path() / "save";
};

TEST_F(SafeWriteDeathTest, AFullDiskIsReportedAndLeavesTheOldFile) {
    // With the signal ignored the child lives on, reports the error and exits with 1. The pattern
    // is matched against the child's stderr.
    EXPECT_EXIT(writeBeyondLimit(SIG_IGN), testing::ExitedWithCode(1), "cannot write .*save");
    EXPECT_EQ(readFile(file), "old");
    // One entry means that the failed write left no partial file beside the save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(SafeWriteDeathTest, BeingKilledHalfWayLeavesTheOldFileAndTheNextWriteWorks) {
    // A lambda without captures converts to a plain signal handler. SIGKILL from inside it ends
    // the child in the middle of the write with no chance to tidy up, which is why the folder's
    // entries are not counted here.
    EXPECT_EXIT(writeBeyondLimit([](int) { raise(SIGKILL); }), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(readFile(file), "old");
    // Whatever the dead writer left behind must not stand in the way of a later write.
    EXPECT_TRUE(writeFileSafely(file, "new"));
    EXPECT_EQ(readFile(file), "new");
}

TEST_F(SafeWriteDeathTest, AnUnwritableFolderIsReportedAndLeavesTheOldFile) {
    // Without write permission on the folder, no entry can be made, renamed or removed in it,
    // although the old file itself could still be opened for writing.
    permissions(folder.path(), std::filesystem::perms{0555});
    EXPECT_EXIT(writeAsOrdinaryUser(), testing::ExitedWithCode(1), "cannot write .*save");
    // Gives the rights back, so that a test not run as root can delete the folder's contents
    // afterwards.
    permissions(folder.path(), std::filesystem::perms{0700});
    EXPECT_EQ(readFile(file), "old");
}

/// Runs `body` with TMPDIR set to `value`, or unset for nothing, and then puts the old one back.
template <class Body>
void withTmpdir(const char* value, Body&& body) {
    // Restoring in a destructor covers a body that throws as well as one that returns.
    struct Restorer {
        ~Restorer() { old ? setenv("TMPDIR", old->c_str(), 1) : unsetenv("TMPDIR"); }
        // A copy, because setenv may invalidate the pointer that getenv returned. Nothing here
        // means that the variable was not set, which differs from set but empty.
        std::optional<std::string> old;
    } restorer{std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt};
    value ? setenv("TMPDIR", value, 1) : unsetenv("TMPDIR");
    body();
}

TEST(TemporaryDirectory, TakesItsPlaceFromTmpdirAndNamesTmpdirWhenItCannot) {
    const TemporaryDirectory outer;
    const std::string chosen = outer.path().string();
    // The temporary folder lives until the end of the full expression, so it is gone again before
    // the next case.
    withTmpdir(chosen.c_str(), [&] { EXPECT_EQ(TemporaryDirectory().path().parent_path(), outer.path()); });
    // The cast gives both entries the type const char*; a bare nullptr would leave the list
    // without a common type to deduce.
    for (const char* unset : {"", static_cast<const char*>(nullptr)}) {
        withTmpdir(unset, [] { EXPECT_EQ(TemporaryDirectory().path().parent_path(), "/tmp"); });
    }

    // A plain file serves as a TMPDIR that exists but can hold no folder.
    writeFileSafely(outer.path() / "file", "");
    for (const std::string& unusable : {std::string("/nonexistent"), chosen + "/file"}) {
        SCOPED_TRACE(unusable);
        withTmpdir(unusable.c_str(), [&] {
            try {
                TemporaryDirectory();
                // Reached only if the constructor did not throw, which would otherwise pass
                // unnoticed.
                ADD_FAILURE() << "made a folder";
            } catch (const DataError& error) {
                const std::string message = error.what();
                EXPECT_TRUE(message.starts_with("TMPDIR=" + unusable + ": ")) << message;
                // The reason must fit on one line, whatever the system said.
                EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            }
        });
    }
}

TEST(SafeWrite, TwoWritersAtOnceNeverLeaveAFileHalfWritten) {
    const TemporaryDirectory folder;
    const Path file = folder.path() / "save";
    // The two contents differ in length and letter, so a mixture equals neither. If the shorter
    // were written over the longer in place, 40,000 a's followed by 20,000 b's would show up as
    // spoilt.
    const std::string contents[] = {std::string(40'000, 'a'), std::string(60'000, 'b')};
    ASSERT_TRUE(writeFileSafely(file, contents[0]));

    std::vector<pid_t> writers;
    for (const std::string& content : contents) {
        const pid_t writer = fork();
        if (writer == 0) {
            for (int round = 0; round < 150; ++round) writeFileSafely(file, content);
            // Without this the child would carry on with the parent's part of the test and delete
            // the shared folder at its end.
            _exit(0);
        }
        writers.push_back(writer);
    }
    // An absent optional equals neither content, so a moment in which the file is missing counts
    // as spoilt too.
    const auto isWhole = [&](const std::optional<std::string>& found) {
        return found == contents[0] || found == contents[1];
    };
    int reads = 0;
    int spoilt = 0;
    // Reads go on for as long as a writer lives, so that they fall between and during the writes.
    while (!writers.empty()) {
        spoilt += !isWhole(readFile(file));
        ++reads;
        // With WNOHANG, waitpid gives 0 for a child still running and its id once it has ended.
        // Erasing it then keeps it from being waited for twice.
        std::erase_if(writers, [](pid_t writer) { return waitpid(writer, nullptr, WNOHANG) == writer; });
    }
    EXPECT_EQ(spoilt, 0) << "of " << reads << " reads";
    EXPECT_TRUE(isWhole(readFile(file)));
    // After 300 competing writes only the save itself may remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(OwnFiles, ANamedPipeInPlaceOfAFileIsNotWaitedForAndASaveReplacesIt) {
    const TemporaryDirectory folder;
    const Path pipe = folder.path() / "save";
    // Opening a pipe in the ordinary way waits until the other end is opened. Nobody opens it
    // here, so a read or write that waited would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    testing::internal::CaptureStderr();
    EXPECT_EQ(readFile(pipe), std::nullopt);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr(pipe.string() + " is not a file"));
    // A folder is not a file either and gives the same empty answer.
    EXPECT_EQ(readFile(folder.path()), std::nullopt);

    EXPECT_TRUE(writeFileSafely(pipe, "new"));
    // Reading the content back from the same path shows that a plain file has taken the pipe's
    // place.
    EXPECT_EQ(readFile(pipe), "new");
}

TEST(OwnFiles, ALinkInPlaceOfAFileIsReplacedAndWhatItNamedStaysWhole) {
    using Write = bool (*)(const Path&, std::string_view);
    // Both ways of writing have the same signature and must pass the same checks, each in fresh
    // folders.
    for (const Write write : {Write{writeFileSafely}, Write{writeScratchFile}}) {
        const TemporaryDirectory folder;
        const TemporaryDirectory outside;
        const Path kept = outside.path() / "kept";
        const Path absent = outside.path() / "absent";
        const std::string content(31, 'k');
        ASSERT_TRUE(writeFileSafely(kept, content));
        const Path symbolic = folder.path() / "cache";
        // Its target does not exist, so a write that followed the link would create it.
        const Path dangling = folder.path() / "cache2";
        // A hard link is the same file under a second name: truncating it in place would empty the
        // kept file as well.
        const Path hard = folder.path() / "cache3";
        create_symlink(kept, symbolic);
        create_symlink(absent, dangling);
        create_hard_link(kept, hard);

        for (const Path& link : {symbolic, dangling, hard}) {
            SCOPED_TRACE(link.filename().string());
            EXPECT_TRUE(write(link, ""));
            // symlink_status looks at the entry itself, so this fails if the link is still there,
            // even when it leads to a regular file.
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
    // Carries one byte from the child once it holds the lock.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const FolderLock lock(folder.path());
        (void)!write(ready[1], "!", 1);
        // The child holds the lock until SIGKILL ends it, so no destructor gets to release it.
        pause();
        _exit(0);
    }
    char signal = 0;
    // Blocks until the child has the lock; without this the parent could ask first and get it.
    ASSERT_EQ(read(ready[0], &signal, 1), 1);

    EXPECT_THROW(FolderLock{folder.path()}, std::runtime_error);
    // The lock belongs to one folder, not to the whole program.
    EXPECT_NO_THROW(FolderLock{elsewhere.path()});
    kill(holder, SIGKILL);
    // The child must have ended before the next attempt, since until then it may still hold its
    // files open.
    waitpid(holder, nullptr, 0);
    // The temporary lock is destroyed at the end of the statement, which is what lets the
    // following line take it again.
    EXPECT_NO_THROW(FolderLock{folder.path()});
    EXPECT_NO_THROW(FolderLock{folder.path()}) << "a lock lets go when it goes";
    close(ready[0]);
    close(ready[1]);
}

TEST(FolderLock, ALinkInPlaceOfTheLockFileIsNotFollowedAndTheFolderIsStillHeld) {
    const TemporaryDirectory folder;
    const TemporaryDirectory outside;
    const Path target = outside.path() / "made";
    // The link leads to a file that does not exist, so creating the lock file through it would
    // leave a file outside the folder.
    create_symlink(target, folder.path() / "game.lock");

    const FolderLock lock(folder.path());
    EXPECT_FALSE(exists(symlink_status(target)));
    // A second lock in the same process is refused too, which proves that the first really holds
    // the folder in spite of the link.
    EXPECT_THROW(FolderLock{folder.path()}, std::runtime_error);
}

// Owner, group and permission bits of a file, compared as a whole and printable, so that a failed
// comparison shows both sides.
struct Stat {
    uid_t user;
    gid_t group;
    mode_t mode;
    bool operator==(const Stat&) const = default;
};

// The mode is printed in octal, as chmod takes it, and the stream is then set back to decimal for
// whatever follows.
std::ostream& operator<<(std::ostream& out, const Stat& about) {
    return out << about.user << ":" << about.group << " " << std::oct << about.mode << std::dec;
}

Stat statOf(const Path& file) {
    struct stat about {};
    // lstat describes a link itself and not what it leads to. The mask below drops the file type:
    // a regular file's 0100600 becomes 0600.
    lstat(file.c_str(), &about);
    return {about.st_uid, about.st_gid, about.st_mode & 07777};
}

/// Runs `body` in a child that has become an ordinary user, and gives what the child exited with.
template <class Body>
int asOrdinaryUser(Body&& body) {
    const pid_t child = fork();
    // The group has to change first, because after setuid the child no longer has the right to do
    // so. 99 stands for a failed change and 98 for a child ended by a signal, so the body should
    // return neither.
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
    // As a version of the game that did not become the player left it.
    plantFile(folder / "game.lock", "", 0, 0, 0600);
    // Stands for a draft that a killed write left; taking the lock is expected to clear it away.
    const Path draft = folder / ".userdata.dat.vexbane-draft-a1B2c3";
    plantFile(draft, "draft", nobody, nobody, 0600);

    // One pipe tells the parent that the first game holds the folder, the other tells that game
    // when it may end.
    int ready[2];
    int done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t first = fork();
    if (first == 0) {
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(1);
        testing::internal::CaptureStderr();
        // Lives until _exit, and thus through the whole time in which the parent tries the other
        // games.
        const FolderLock lock(folder);
        // The child's stderr is captured there, so its silence has to be passed on as a letter: q
        // for quiet, w for a warning.
        const bool quiet = testing::internal::GetCapturedStderr().empty();
        (void)!write(ready[1], quiet ? "q" : "w", 1);
        char any = 0;
        (void)!read(done[0], &any, 1);
        _exit(0);
    }
    // Only the child writes, so a child that dies first ends the read at once.
    close(std::exchange(ready[1], -1));
    char said = 0;
    // The parent's own writing end is closed by now, so a child that died gives 0 here instead of
    // a wait without end.
    ASSERT_EQ(read(ready[0], &said, 1), 1) << "the first game ended before it held the folder";
    EXPECT_EQ(said, 'q') << "the first game warned that it could not hold the folder";
    EXPECT_FALSE(exists(draft)) << "the drafts left behind were not removed";

    // Exits with 0 when the lock is refused and 1 when it is granted. The 98 and 99 of the helper
    // also fail the check that follows.
    const int second = asOrdinaryUser([&] {
        try {
            const FolderLock lock(folder);
            return 1;
        } catch (const std::runtime_error&) {
            return 0;
        }
    });
    EXPECT_EQ(second, 0) << "a second game played beside the first";
    // Root's own game keeps nothing in a player's folder: it is no third game there.
    testing::internal::CaptureStderr();
    // Root is not refused with an exception here: the lock is constructed, but its folder is not
    // open.
    EXPECT_FALSE(FolderLock{folder}.folder().isOpen()) << "root's game played beside the first";
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("a part of it is nobody's, and a game run as root keeps nothing there"));
    EXPECT_EQ(statOf(folder / "game.lock"), (Stat{0, 0, 0600})) << "root's lock file was changed";

    (void)!write(done[1], "!", 1);
    // The byte has to be sent before this wait, as the first game ends only after reading from the
    // pipe.
    waitpid(first, nullptr, 0);
    // ready[1] is missing from the list because it was closed above.
    for (int end : {ready[0], done[0], done[1]}) close(end);
}

/// What a game run as an ordinary user says when it will not hold `folder`, or "held" if it holds it.
std::string whatAGameSaysOf(const Path& folder, std::span<const std::string_view> keptFiles) {
    int said[2];
    if (pipe(said) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        // Run without root, the child simply stays the user it is.
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(1);
        // Stays as it is unless the constructor throws. The lock goes at the end of the try block,
        // before the answer is sent.
        std::string message = "held";
        try {
            const FolderLock lock(folder, keptFiles);
        } catch (const std::exception& refusal) {
            message = refusal.what();
        }
        (void)!write(said[1], message.data(), message.size());
        _exit(0);
    }
    // The read below sees the end of the data only when no writing end is open, so the parent must
    // close its own or wait for ever.
    close(said[1]);
    std::string message;
    char block[512];
    // Collects pieces of up to 512 bytes until the pipe ends or fails; 600 bytes need at least two
    // rounds. Reading comes before waitpid because a child with a message larger than the pipe's
    // buffer would block until someone reads it. A child that could not change user yields an
    // empty string.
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
    // The names handed to the lock as the files that must be readable before a game may start.
    const std::array<std::string_view, 2> kept{"userdata.dat", "device-id"};

    struct Case {
        const char* name;
        bool needsRoot;
        // Run after the file has been planted with its normal owner and mode.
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
         {"cannot read " + save.string() + ": Permission denied",
          "; the file belongs to root, who can give it to nobody with \"chown nobody " + save.string() +
              "\", or nobody can remove it, losing what it held"}},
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
    // The number of expected parts also selects the checks: none means that the game holds the
    // folder, one means a refusal that says nothing of ownership, and two mean a refusal that also
    // tells how to get the file back.
    for (const Case& spoilt : cases) {
        SCOPED_TRACE(spoilt.name);
        // Skips one case instead of the whole test, so the others still run for an ordinary user.
        if (spoilt.needsRoot && !isRoot) continue;
        // Starts each case from the same content, owner and mode, whatever the case before did to
        // them.
        plantFile(save, progress, isRoot ? nobody : geteuid(), isRoot ? nobody : getegid(), 0644);
        spoilt.spoil();
        const std::string said = whatAGameSaysOf(folder, kept);
        if (spoilt.said.empty()) {
            EXPECT_EQ(said, "held");
        }
        for (const std::string& part : spoilt.said) EXPECT_THAT(said, testing::HasSubstr(part));
        if (spoilt.said.size() == 1) {
            EXPECT_THAT(said, testing::Not(testing::HasSubstr("belongs")));
        }
        // Opens the file again so that the test can read it when not run as root. The content
        // check then shows that the refused start left the progress alone.
        permissions(save, std::filesystem::perms{0644});
        EXPECT_EQ(readFile(save), progress);
    }

    // No such file is a first run, and a pipe, a socket or a link that leads round in a loop holds no
    // progress: the next save replaces it.
    remove(save);
    EXPECT_EQ(whatAGameSaysOf(folder, kept), "held");
    // The child would hang here if it opened the pipe and waited for a writer.
    ASSERT_EQ(mkfifo(save.c_str(), 0666), 0);
    EXPECT_EQ(whatAGameSaysOf(folder, kept), "held");
    remove(save);
    // Makes a socket's entry without a listening process behind it.
    ASSERT_EQ(mknod(save.c_str(), S_IFSOCK | 0666, 0), 0);
    EXPECT_EQ(whatAGameSaysOf(folder, kept), "held");
    remove(save);
    // The targets are relative to the folder: userdata.dat leads to device-id and that leads back,
    // so neither name ever reaches a file.
    create_symlink("device-id", save);
    create_symlink("userdata.dat", folder / "device-id");
    EXPECT_EQ(whatAGameSaysOf(folder, kept), "held");
}

/// A home of the player's, for a game run as root with the player's HOME, and the player's data folder in it.
struct PlayersHome {
    // Run by root, create_directories makes folders that belong to root, so each level is handed
    // over afterwards. EXPECT is used because ASSERT contains a return that a constructor does not
    // allow.
    PlayersHome() {
        create_directories(place);
        for (const Path& folder :
             {home.path(), home.path() / ".local", home.path() / ".local" / "share", place})
            EXPECT_EQ(chown(folder.c_str(), nobody, nobody), 0);
    }

    /// A file in the folder, as an earlier run left it.
    void leave(std::string_view name, const std::string& content, uid_t user, gid_t group,
               mode_t mode) const {
        plantFile(place / name, content, user, group, mode);
    }

    // Declared before the path that is built from it.
    TemporaryDirectory home;
    Path place = home.path() / ".local" / "share" / "vexbane";
};

constexpr std::array<std::string_view, 3> keptFiles{"userdata.dat", "game-network.json", "device-id"};

/// A game started as root with the player's HOME holds its data folder, saves and ends; what it exited with
/// (1 where the lock refused the start) and what it said.
ChildRun playAsRootWithTheHomeOf(const PlayersHome& player) {
    // 2 means that the lock was granted but the save failed, which keeps it apart from a refused
    // start.
    return asTheGameOf(player.home.path(), [&] {
        try {
            const FolderLock lock(player.place, keptFiles);
            return lock.folder().write("userdata.dat", "progress") ? 0 : 2;
        } catch (const std::runtime_error& refusal) {
            // Sent without a newline, so that a caller can compare what the run said with the
            // exact text of the refusal.
            std::fputs(refusal.what(), stderr);
            return 1;
        }
    });
}

TEST(OwnFiles, AGameRunAsRootWithAPlayersHomeLeavesEveryFileItMakesThePlayers) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a file for someone else";
    constexpr uid_t other = 4321;
    const TemporaryDirectory home;
    ASSERT_EQ(chown(home.path().c_str(), nobody, nobody), 0);
    const Path place = home.path() / ".local" / "share" / "vexbane";
    const Path theirs = place / "game-network.json";

    // Making the folders is a run of its own, because the third user's file has to be planted in
    // them before the game takes the lock.
    const ChildRun makes = asTheGameOf(home.path(), [&] {
        std::error_code error;
        createFolders(place, error);
        return error ? 3 : 0;
    });
    ASSERT_EQ(makes.code, 0) << makes.said;
    // A third user's file, as one who shares the folder may leave it.
    plantFile(theirs, "old", other, other, 0644);
    const ChildRun run = asTheGameOf(home.path(), [&] {
        const FolderLock lock(place);
        const Folder& folder = lock.folder();
        // The chain stops at the first write that fails, and any failure gives 5, which differs
        // from the 3 for folders that could not be made.
        return folder.write("userdata.dat", "new") && folder.writeScratch("banrota.cache", "new") &&
                       folder.write("game-network.json", "new")
                   ? 0
                   : 5;
    });
    EXPECT_EQ(run.code, 0) << run.said;
    // Includes the folders on the way, since these were made by the root run as well, and the
    // third user's file, which the write replaces.
    for (const Path& made : {home.path() / ".local", home.path() / ".local" / "share", place,
                             place / "game.lock", place / "userdata.dat", place / "banrota.cache", theirs}) {
        const Stat now = statOf(made);
        EXPECT_EQ(std::pair(now.user, now.group), std::pair(nobody, nobody)) << made;
    }
    EXPECT_EQ(readFile(theirs), "new");
}

TEST(OwnFiles, ARootFileUnderEachOfTheGamesNamesStaysRootsAndUnread) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can leave a file that the player cannot read";
    struct Case {
        std::string_view name;
        // Whether an unreadable file of this name refuses the start. The lock file does not: the
        // game then goes on and saves.
        bool stopsTheStart;
    };
    // A root shell with the player's HOME leaves a history that the player may rename to any of them.
    const Case cases[] = {
        {"userdata.dat", true},
        {"game-network.json", true},
        {"device-id", true},
        {"game.lock", false},
    };
    for (const Case& left : cases) {
        SCOPED_TRACE(left.name);
        const PlayersHome player;
        const Path file = player.place / left.name;
        player.leave(left.name, "root's secret", 0, 0, 0600);

        const ChildRun run = playAsRootWithTheHomeOf(player);
        // Owner, mode and content are checked for both outcomes, so even a game that starts must
        // leave the file alone.
        EXPECT_EQ(statOf(file), (Stat{0, 0, 0600}));
        EXPECT_EQ(readFile(file), "root's secret");
        if (left.stopsTheStart) {
            EXPECT_EQ(run.code, 1);
            EXPECT_EQ(run.said,
                      fmt::format("cannot read {0}: Permission denied; the file belongs to root, who can "
                                  "give it to nobody with \"chown nobody {0}\", or nobody can remove "
                                  "it, losing what it held",
                                  file.string()));
        } else {
            EXPECT_EQ(run.code, 0) << run.said;
            EXPECT_EQ(readFile(player.place / "userdata.dat"), "progress");
        }
    }
}

TEST(OwnFiles, ARunAsRootChangesNoFileOutsideThePlayersFolderThatAHardLinkLeadsTo) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can leave a file that the player cannot have";
    constexpr gid_t shadow = 42;
    // The name the outside file gets in the player's folder, and the owner, group and mode that it
    // is planted with and must still have afterwards.
    struct Case {
        const char* name;
        std::string_view linkedAs;
        Stat outside;
    };
    const Case cases[] = {
        {"open to all", "game.lock", {0, 0, 0666}},
        {"a secret of root's and a group's", "game.lock", {0, shadow, 0640}},
        {"a secret of root's alone", "device-id", {0, 0, 0600}},
        {"a secret of root's alone", "userdata.dat", {0, 0, 0600}},
    };
    for (const Case& linked : cases) {
        SCOPED_TRACE(fmt::format("{}, linked as {}", linked.name, linked.linkedAs));
        const PlayersHome player;
        const TemporaryDirectory elsewhere;
        const Path outside = elsewhere.path() / "file";
        plantFile(outside, "root's", linked.outside.user, linked.outside.group, linked.outside.mode);
        // Both names share one owner, mode and content, so a chown or chmod meant for the player's
        // file would change the outside one. Hard links work only within one file system, which
        // holds here as both folders are made in the same place.
        create_hard_link(outside, player.place / linked.linkedAs);

        // The result is ignored on purpose: some cases may refuse the start, and only the outside
        // file matters.
        playAsRootWithTheHomeOf(player);
        EXPECT_EQ(statOf(outside), linked.outside);
        EXPECT_EQ(readFile(outside), "root's");
    }
}

/// Every file and folder under `folder`, with what a file holds.
std::vector<std::pair<Path, std::string>> everythingIn(const Path& folder) {
    std::vector<std::pair<Path, std::string>> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Links are not followed and count as empty. The content is taken without a check, so the
        // caller must be able to read each file; the test that uses this runs as root.
        found.emplace_back(entry.path(),
                           is_regular_file(entry.symlink_status()) ? *readFile(entry.path()) : "");
    }
    // Directory order is unspecified; sorting makes two snapshots comparable with a plain ==.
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
        // Root's groups are root's, not the player's.
        {"root's folder, open to root's group", 0, 0770, "vexbane"},
        {"root's folder, open to root's group", 0, 0770, "share"},
        {"another user's folder", other, 0755, "vexbane"},
        {"another user's folder", other, 0700, "share"},
    };
    for (const Case& led : cases) {
        SCOPED_TRACE(std::string(led.name) + ", linked at " + led.linked);
        const TemporaryDirectory home;
        ASSERT_EQ(chown(home.path().c_str(), nobody, nobody), 0);
        const TemporaryDirectory theirs;
        // What the link leads to holds the rest of the way, and a save of its owner's.
        const Path local = home.path() / ".local";
        const Path place = local / "share" / "vexbane";
        // linked is a character pointer, so it is wrapped in a string_view to compare the text and
        // not the address.
        const Path linkAt = std::string_view(led.linked) == ".local"  ? local
                            : std::string_view(led.linked) == "share" ? local / "share"
                                                                      : place;
        // The part of the way that lies behind the link. Linked at .local it is share/vexbane, so
        // the save is planted in data/share/vexbane; linked at vexbane it is just ".", and the
        // save lies in data itself.
        const Path beyond = place.lexically_relative(linkAt);
        const Path target = theirs.path() / "data";
        create_directories(target / beyond);
        plantFile(target / beyond / "userdata.dat", "theirs", led.owner, led.owner, 0644);
        // Hands over everything below the temporary folder but not that folder itself. Only
        // folders get the case's mode; the planted save stays 0644.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(theirs.path())) {
            ASSERT_EQ(lchown(entry.path().c_str(), led.owner, led.owner), 0);
            if (entry.is_directory()) permissions(entry.path(), std::filesystem::perms(led.mode));
        }
        // Opens the way to the target, so that a refusal comes from the target's own owner and
        // mode.
        ASSERT_EQ(chmod(theirs.path().c_str(), 0755), 0);
        create_directories(linkAt.parent_path());
        // Climbs from the link's parent to the home, which already belongs to the player. Linked
        // at .local the parent is the home and nothing is left to do.
        for (Path up = linkAt.parent_path(); up != home.path(); up = up.parent_path())
            ASSERT_EQ(chown(up.c_str(), nobody, nobody), 0);
        create_symlink(target, linkAt);
        // lchown changes the link; chown would give away the folder it leads to and spoil the
        // case.
        ASSERT_EQ(lchown(linkAt.c_str(), nobody, nobody), 0);
        const auto before = everythingIn(theirs.path());

        const ChildRun run = asTheGameOf(home.path(), [&] {
            const FolderLock lock(place, keptFiles);
            return lock.folder().write("userdata.dat", "player's") ? 0 : 2;
        });
        // 2 means that the lock did not throw and the write was refused.
        EXPECT_EQ(run.code, 2) << run.said;
        EXPECT_EQ(everythingIn(theirs.path()), before);
        // The lock and the write both go without their folder, yet the player is told once.
        EXPECT_EQ(std::ranges::count(run.said, '\n'), 1) << run.said;
        EXPECT_THAT(run.said, testing::HasSubstr("Permission denied"));
    }
}

TEST(OwnFiles, ARunAsRootFollowsALinkToAFolderOfThePlayersOwn) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run a game over another user's folder";
    const TemporaryDirectory home;
    const TemporaryDirectory disk;
    const Path theirs = disk.path() / "vexbane";
    create_directory(theirs);
    create_directories(home.path() / ".local" / "share");
    // Both the way to the link and the folder behind it belong to the player, which is the
    // difference from links that lead to someone else's folder.
    for (const Path& folder :
         {disk.path(), theirs, home.path(), home.path() / ".local", home.path() / ".local" / "share"}) {
        ASSERT_EQ(chown(folder.c_str(), nobody, nobody), 0);
    }
    const Path place = home.path() / ".local" / "share" / "vexbane";
    create_symlink(theirs, place);
    ASSERT_EQ(lchown(place.c_str(), nobody, nobody), 0);

    const ChildRun run = asTheGameOf(home.path(), [&] {
        const FolderLock lock(place, keptFiles);
        return lock.folder().write("userdata.dat", "player's") ? 0 : 2;
    });
    EXPECT_EQ(run.code, 0) << run.said;
    // Nothing may be said, as following this link is ordinary use.
    EXPECT_EQ(run.said, "");
    EXPECT_EQ(readFile(theirs / "userdata.dat"), "player's");
    for (const char* name : {"userdata.dat", "game.lock"}) {
        EXPECT_EQ(statOf(theirs / name).user, nobody) << name;
    }
}

TEST(OwnFiles, RootsOwnGameMakesAndOpensNoPartOfItsFolderThatAnotherUserMade) {
    if (geteuid() != 0) GTEST_SKIP() << "only root's own game walks its folder";
    // A folder that all may write, as /tmp is, with a folder of root's alone beside it.
    const TemporaryDirectory shared;
    // Anyone may create entries here, but because of the sticky bit an ordinary user may remove
    // only their own.
    ASSERT_EQ(chmod(shared.path().c_str(), 01777), 0);
    const TemporaryDirectory rootsAlone;
    // The middle part "a" does not exist yet, so another user can plant something in its place.
    const Path place = shared.path() / "a" / "vexbane";
    struct Case {
        const char* name;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a link to root's folder",
         [&] {
             create_symlink(rootsAlone.path(), shared.path() / "a");
             ASSERT_EQ(lchown((shared.path() / "a").c_str(), nobody, nobody), 0);
         }},
        {"a folder of another user's",
         [&] {
             create_directory(shared.path() / "a");
             ASSERT_EQ(chown((shared.path() / "a").c_str(), nobody, nobody), 0);
         }},
    };
    for (const Case& planted : cases) {
        SCOPED_TRACE(planted.name);
        planted.plant();
        testing::internal::CaptureStderr();
        {
            // The inner block ends the lock before the captured output is collected, so messages
            // from its destructor would be counted as well.
            const FolderLock lock(place, keptFiles);
            EXPECT_FALSE(lock.folder().write("userdata.dat", "root's progress"));
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_THAT(said, testing::HasSubstr("cannot create " + place.string()));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        EXPECT_TRUE(is_empty(rootsAlone.path()));
        // Only the second case has a real folder here, and root must not have made anything in it.
        if (is_directory(symlink_status(shared.path() / "a"))) {
            EXPECT_TRUE(is_empty(shared.path() / "a"));
        }
        // For a link this removes the link and not the folder it leads to.
        std::filesystem::remove_all(shared.path() / "a");
    }
    // While someone plants and takes away a link where a part is missing, as fast as they can.
    const pid_t planter = fork();
    if (planter == 0) {
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(1);
        // Far more rounds than the parent needs, so the link keeps coming and going while root
        // walks the path; the parent ends the child when it is done.
        for (int round = 0; round < 200'000; ++round) {
            (void)!symlink(rootsAlone.path().c_str(), (shared.path() / "a").c_str());
            (void)!unlink((shared.path() / "a").c_str());
        }
        _exit(0);
    }
    int madeByRoot = 0;
    testing::internal::CaptureStderr();
    // Stops after 400 attempts or as soon as the planter has ended, since without it there is no
    // race left to test.
    for (int attempt = 0; attempt < 400 && waitpid(planter, nullptr, WNOHANG) == 0; ++attempt) {
        const FolderLock lock(place, keptFiles);
        // The result is not checked because it depends on timing: when nothing is planted at that
        // moment, root may rightly make the folder and save.
        lock.folder().write("userdata.dat", "root's progress");
        // Adds 1 for an attempt that left something behind the link. The removal after it lets the
        // next attempt count afresh.
        madeByRoot += !is_empty(rootsAlone.path());
        std::filesystem::remove_all(rootsAlone.path() / "vexbane");
        std::error_code ignored;
        // If root made a real folder, the planter could no longer put its link there and the race
        // would be over, so it is cleared away. Errors are ignored because the entry may vanish
        // between the two calls.
        if (is_directory(symlink_status(shared.path() / "a", ignored)))
            std::filesystem::remove_all(shared.path() / "a", ignored);
    }
    testing::internal::GetCapturedStderr();
    kill(planter, SIGKILL);
    waitpid(planter, nullptr, 0);
    EXPECT_EQ(madeByRoot, 0) << "root's files went where a planted link led";
}

TEST(OwnFiles, APlayersSaveGetsItsModeWhereItCannotKeepTheGroupOfTheOneItReplaces) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can leave a player's file in a group not theirs";
    const PlayersHome player;
    // The save is the player's but in root's group, to which an ordinary user outside that group
    // cannot assign a new file.
    player.leave("userdata.dat", "old", nobody, 0, 0600);
    // A mask that grants the owner nothing, as a default ACL of u::--- does.
    const int saved = asOrdinaryUser([&] {
        // New files then start without rights: 0600 with all bits masked is 0. The save is usable
        // only if its mode is set after creation. The mask is changed in the child alone.
        umask(0777);
        return Folder(player.place).write("userdata.dat", "progress") ? 0 : 1;
    });
    EXPECT_EQ(saved, 0);
    // Compares only the owner's read and write bits, leaving the rest open.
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
    // rchar counts the bytes that this process has got from read calls. The label is 7 characters
    // long, so "rchar: 5000" gives 5000; the number ends at the line break.
    const auto bytesRead = [] {
        const std::string io = readFile("/proc/self/io").value_or("");
        const std::size_t at = io.find("rchar: ");
        return at == io.npos ? 0ULL : std::stoull(io.substr(at + 7));
    };

    testing::internal::CaptureStderr();
    const unsigned long long before = bytesRead();
    EXPECT_FALSE(folder.read("userdata.dat").has_value());
    // A file that is too large does not stop the start: this call returns without throwing.
    folder.requireReadable("userdata.dat");
    const unsigned long long read = bytesRead() - before;
    const std::string said = testing::internal::GetCapturedStderr();
    // Not compared with 0, because reading the counter is counted too. The bound still lies far
    // below the 64 MB of the file.
    EXPECT_LT(read, 1'000'000u);
    EXPECT_THAT(said, testing::HasSubstr(save.string() + " is larger than any file that the game writes"));
    // Two calls met the same file, and it is mentioned once.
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
    // The folder is renamed while held, and a new one then takes its old path, so code that looked
    // the path up again would write into the wrong one.
    rename(place, moved);
    create_directory(place);

    EXPECT_TRUE(held.write("save", "kept"));
    EXPECT_TRUE(held.writeScratch("cache", "again"));
    EXPECT_EQ(readFile(moved / "save"), "kept");
    EXPECT_EQ(held.read("cache"), "again");
    EXPECT_TRUE(is_empty(place));
    // The lock has moved along with the folder, so the new path is refused as well.
    EXPECT_THROW(FolderLock{moved}, std::runtime_error) << "the moved folder is no longer held";

    // The held folder is now deleted while still open, so writes and reads must fail rather than
    // fall back to the folder at the old path.
    std::filesystem::remove_all(moved);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(held.write("save", "lost"));
    EXPECT_FALSE(held.writeScratch("cache", "lost"));
    EXPECT_EQ(held.read("save"), std::nullopt);
    const std::string said = testing::internal::GetCapturedStderr();
    // The message names the path the folder was moved to, not the one it was locked under.
    EXPECT_THAT(said, testing::HasSubstr("cannot write " + (moved / "save").string() + ": "));
    // Two writes and a read failed, but only one line is printed.
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_TRUE(is_empty(place));
}

}  // namespace
}  // namespace vex
