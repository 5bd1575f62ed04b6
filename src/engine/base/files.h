#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vex {

using Path = std::filesystem::path;

/// The whole content of a file, or nothing if it cannot be read.
std::optional<std::string> readFile(const Path& file);

/// Replaces a file so that a crash or a full disk at any moment leaves the old content or the new, never a
/// mixture: writes a file beside it, syncs that and renames it. A failure is logged and gives false.
bool writeFileSafely(const Path& file, std::string_view content);

/// Writes a file that is not worth waiting for the disk. A failure gives false and is not logged.
bool writeScratchFile(const Path& file, std::string_view content);

/// The folder of the running program.
Path executableDirectory();

/// The game's resources, found from the running program whatever the working directory.
Path findResourceDirectory();

/// A new folder that only this user can enter, removed with everything in it when the object goes.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory();

    const Path& path() const { return directory; }

private:
    Path directory;
};

/// The 1-based line on which the byte at `offset` stands, for messages about malformed files.
int lineAt(std::string_view text, std::size_t offset);

}  // namespace vex
