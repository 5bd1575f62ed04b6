#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/base/players_run.h"

namespace vex {

/// The player of the tests that run as root: permissions do not stop root.
constexpr uid_t nobody = 65534;

/// Leaves a file as some earlier run, or someone else, left it: written as it stands, however its folder's
/// owner could be led, since only the tests' root writes it.
inline void plantFile(const std::filesystem::path& file, const std::string& content, uid_t user, gid_t group,
                      mode_t mode) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    if (chown(file.c_str(), user, group) != 0 || chmod(file.c_str(), mode) != 0) std::perror(file.c_str());
}

/// What a child ended with, and what it wrote on standard error.
struct ChildRun {
    int code = -1;  ///< the exit code; 97 where the start refused, 98 where the child was killed
    std::string said;
};

/// Runs `body` in a child that starts as the game does, with `home` for HOME and no other place of its own
/// in the environment: a run as root takes on the home's owner, if it is not root, before `body` runs.
/// `before` runs first, as whoever started the game left the process.
inline ChildRun asTheGameOf(
    const std::filesystem::path& home, const std::function<int()>& body,
    const std::function<void()>& before = [] {}) {
    int said[2];
    if (pipe(said) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(said[1], STDERR_FILENO);
        close(said[0]);
        for (const char* variable :
             {"TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
              "XDG_RUNTIME_DIR", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
            unsetenv(variable);
        }
        setenv("HOME", home.c_str(), 1);
        // As a root login has them.
        const gid_t rootsGroups[] = {0};
        if (geteuid() == 0 && setgroups(1, rootsGroups) != 0) _exit(96);
        before();
        try {
            becomeThePlayerOfTheRun({});
        } catch (const std::exception& refusal) {
            std::fputs(refusal.what(), stderr);
            _exit(97);
        }
        _exit(body());
    }
    close(said[1]);
    ChildRun run;
    char block[512];
    for (ssize_t count; (count = read(said[0], block, sizeof block)) > 0;) run.said.append(block, count);
    close(said[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 98;
    return run;
}

}  // namespace vex
