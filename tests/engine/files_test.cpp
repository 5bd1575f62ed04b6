#include "engine/base/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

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

}  // namespace
}  // namespace vex
