#include "engine/sdl/desktop.h"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <stdexcept>

#include "engine/base/digest.h"
#include "engine/base/log.h"

namespace vex {
namespace {

/// The hexadecimal id with which a file begins; empty if there is none.
std::string readId(const std::optional<std::string>& file) {
    constexpr std::size_t shortestId = 32;
    const std::string content = file.value_or("");
    const std::string id = content.substr(0, content.find_first_not_of("0123456789abcdef"));
    return id.size() >= shortestId ? id : "";
}

}  // namespace

std::string preferredLanguage() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value) continue;
        const std::string language(value, std::strcspn(value, ":.@"));
        if (language == "C" || language == "POSIX") break;
        if (!language.empty()) return language;
    }
    return "en";
}

std::string findDeviceId(const Folder& documents, const Path& machineIdFile) {
    // The machine's id is the key, so that nothing leads back from the digest to it.
    const std::string machineId = readId(readFile(machineIdFile));
    if (!machineId.empty()) return toHex(hmacSha1(machineId, "vexbane device id"));

    constexpr std::string_view kept = "device-id";
    // Only the start is read, so that a file grown past its id, as a disk fault may leave it, still gives it:
    // a new id would lose the save that the old one keys.
    constexpr std::size_t idFileStart = 256;
    std::string id = readId(documents.readStart(kept, idFileStart));
    if (id.empty()) {
        std::random_device chance;
        while (id.size() < 40) id += fmt::format("{:08x}", chance());
        // A save keyed with an id that no later start finds again would be lost at the next start, and it
        // would replace the one there. Where nothing can be saved at all, nothing is lost.
        const int reason = documents.isOpen() ? documents.writeOrWhyNot(kept, id + "\n") : 0;
        if (reason != 0) {
            throw std::runtime_error(fmt::format(
                "cannot write {}: {}; the game keeps the key of the player's save there, and a save that no "
                "later start could read would be lost",
                documents.pathOf(kept).string(), std::strerror(reason)));
        }
    }
    return id;
}

DeviceInfo describeDevice(const Folder& documents) {
    utsname system{};
    uname(&system);
    return {findDeviceId(documents), fmt::format("{} {}", system.sysname, system.machine), system.release,
            preferredLanguage()};
}

void Browser::open(const std::string& url) {
    if (!isBrowserAddress(url)) return logWarning("refused to open an address that is not for a browser");

    // In a session of its own, the browser outlives the terminal that the game was started from.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::string program = "xdg-open";
    std::string address = url;
    char* const arguments[] = {program.data(), address.data(), nullptr};
    pid_t opener = 0;
    const int error = posix_spawnp(&opener, program.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);

    if (error != 0) return logError(fmt::format("cannot start {}: {}", program, std::strerror(error)));
    running.push_back(opener);
}

void Browser::collectFinished() {
    std::erase_if(running, [](pid_t opener) { return waitpid(opener, nullptr, WNOHANG) != 0; });
}

}  // namespace vex
