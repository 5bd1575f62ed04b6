#include "engine/base/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>

#include "engine/base/log.h"

namespace vex {
namespace {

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
        constexpr uid_t nobody = 65534;  // permissions do not stop root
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

}  // namespace
}  // namespace vex
