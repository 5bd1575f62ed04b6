// Kills a process in the middle of saving, over and over, and checks that no progress is ever lost.

#include <fmt/core.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <thread>

#include "core/save_file.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"

namespace vex {
namespace {

/// The number of the last record whose save has returned. It lies in memory that outlives the child.
using Progress = std::atomic<Amount>;

SaveFile saveFileIn(const Folder& folder) {
    return {folder, "userdata.dat", "savekill", "savekill"};
}

/// Each record is longer than the one before, until the lengths start over at about 16 kB.
UserData recordNumber(Amount number) {
    UserData record;
    record.juice = number;
    record.story.vcode.assign(number % 256 * 64, static_cast<char>('a' + number % 26));
    return record;
}

[[noreturn]] void saveForEver(const Path& folder, Progress& saved) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const Folder held(folder);
    for (SaveFile file = saveFileIn(held); file.save(recordNumber(saved + 1));) ++saved;
    _exit(1);
}

/// Lets a child finish one save, which tells how long a save takes here, and kills it within the next few.
void killASaver(const Path& folder, Progress& saved, Random& random) {
    const Amount before = saved;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start a process");
    if (child == 0) saveForEver(folder, saved);

    int status = 0;
    while (saved == before) {
        if (waitpid(child, &status, WNOHANG) != 0) throw std::runtime_error("the saver has failed");
        std::this_thread::sleep_for(100us);
    }
    std::this_thread::sleep_for((std::chrono::steady_clock::now() - start) * random.real(0, 2));
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) throw std::runtime_error("the saver has failed");
}

bool survivesKills(int kills) {
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) throw std::runtime_error("cannot share memory");
    Progress& saved = *new (shared) Progress(0);
    const TemporaryDirectory folder;
    Random random(1);

    int leftOld = 0;
    int leftNew = 0;
    int strays = 0;
    for (int round = 0; round < kills; ++round) {
        killASaver(folder.path(), saved, random);
        // As the game does when it next starts.
        const Folder held(folder.path());
        held.removeLeftDrafts();
        strays += std::distance(std::filesystem::directory_iterator(folder.path()), {}) - 1;
        const std::optional<UserData> found = saveFileIn(held).load();
        const auto is = [&](Amount number) {
            return found && found->toJson() == recordNumber(number).toJson();
        };
        leftOld += is(saved);
        leftNew += is(saved + 1);
    }
    const int lost = kills - leftOld - leftNew;
    fmt::print("{} kills in {} saves: {} left the old record, {} the new one, {} neither; {} stray files\n",
               kills, saved.load(), leftOld, leftNew, lost, strays);
    return lost == 0 && strays == 0;
}

}  // namespace
}  // namespace vex

int main(int argc, char** argv) {
    int kills = 1000;
    CLI::App options("Kills a process while it saves; the file must hold the old record or the new one.",
                     "vexbane-savekill");
    options.add_option("--kills", kills, "How often (1000)")->check(CLI::PositiveNumber);
    CLI11_PARSE(options, argc, argv);

    try {
        return vex::survivesKills(kills) ? 0 : 1;
    } catch (const std::exception& error) {
        vex::logError(error.what());
        return 1;
    }
}
