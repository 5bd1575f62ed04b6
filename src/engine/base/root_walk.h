#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>

namespace vex {

/// How far a path is root's. It is walked from "/", one part at a time, and only a link that root made is
/// followed: anyone else's link, like anyone else's folder, is where root's part of the path ends.
struct RootsWay {
    RootsWay() = default;
    RootsWay(const RootsWay&) = delete;
    RootsWay& operator=(const RootsWay&) = delete;
    ~RootsWay();

    /// The last folder of root's on the way, opened as a path only, or -1 where not even "/" could be.
    int at = -1;
    /// The parts beyond it, which are missing or begin at `stranger`; "." where the whole path is root's.
    std::filesystem::path rest;
    /// The first part that is not root's, where there is one: its owner is whom the path belongs to.
    std::optional<struct stat> stranger;
};

/// Walks `path`, made absolute first, as `RootsWay` says.
void walkAsRoot(const std::filesystem::path& path, RootsWay& way);

}  // namespace vex
