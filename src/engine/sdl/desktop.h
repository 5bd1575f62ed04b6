#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/backend.h"

namespace vex {

/// The user's first choice of language, such as "uk_UA", from the locale's environment variables.
std::string preferredLanguage();

/// A keyed digest of the machine's id. Without such an id, a random one that is kept in `documents`; throws,
/// naming the file and the reason, if it cannot be kept there, as every save would then be lost.
std::string findDeviceId(const Folder& documents, const Path& machineIdFile = "/etc/machine-id");

DeviceInfo describeDevice(const Folder& documents);

/// Hands addresses to the desktop's opener, without waiting for it.
class Browser {
public:
    void open(const std::string& url);

    /// Lets the system forget the openers that have finished.
    void collectFinished();

private:
    std::vector<pid_t> running;
};

}  // namespace vex
