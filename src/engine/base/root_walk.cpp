/*
 * Follows a path from "/" by hand, through folder descriptors, to find where root's ownership
 * ends. The parts still to visit wait in a queue, and a link's target is put at its front in place
 * of the link. The result holds the last folder reached, the unvisited parts and, if one was met,
 * the first entry with another owner.
 */
#include "engine/base/root_walk.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <deque>
#include <string>
#include <system_error>

namespace vex {

RootsWay::~RootsWay() {
    if (at >= 0) close(at);
}

void walkAsRoot(const std::filesystem::path& given, RootsWay& way) {
    using std::filesystem::path;
    std::error_code error;
    const path whole = std::filesystem::absolute(given, error);
    // Set early, so that a failure to start leaves the whole path in rest.
    way.rest = given;
    if (error) return;
    const auto restart = [&way] {
        if (way.at >= 0) close(way.at);
        way.at = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        return way.at >= 0;
    };
    if (!restart()) return;
    const path relative = whole.relative_path();
    std::deque<path> parts(relative.begin(), relative.end());
    // As many links as the kernel itself follows in one path.
    constexpr int mostLinks = 40;
    int links = 0;
    while (!parts.empty()) {
        // A trailing slash yields an empty last part, which openat would refuse.
        if (parts.front().empty()) {
            parts.pop_front();
            continue;
        }
        // With O_PATH and O_NOFOLLOW a link is opened itself, so the owner checked below is the
        // link's and not its target's.
        const int entry = openat(way.at, parts.front().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat about {};
        if (entry < 0 || fstat(entry, &about) != 0) {
            if (entry >= 0) close(entry);
            break;  // missing, and so root's as far as the path goes
        }
        if (about.st_uid != 0) {
            close(entry);
            way.stranger = about;
            break;
        }
        if (S_ISLNK(about.st_mode) && ++links <= mostLinks) {
            std::array<char, 4096> target{};
            const ssize_t length = readlinkat(entry, "", target.data(), target.size() - 1);
            close(entry);
            if (length <= 0) break;
            const path leadsTo(std::string(target.data(), length));
            const path leadsOn = leadsTo.relative_path();
            // With "run" leading to "/run", the parts {run, x} become {run, x} again, now counted
            // from "/". A relative target goes on from the folder that holds the link.
            parts.pop_front();
            parts.insert(parts.begin(), leadsOn.begin(), leadsOn.end());
            if (leadsTo.is_absolute() && !restart()) return;
            continue;
        }
        if (!S_ISDIR(about.st_mode)) {
            // A file of root's where a folder should be, or a loop of root's links: nothing lies beyond.
            close(entry);
            break;
        }
        close(way.at);
        way.at = entry;
        parts.pop_front();
    }
    way.rest = ".";
    for (const path& part : parts) way.rest /= part;
}

}  // namespace vex
