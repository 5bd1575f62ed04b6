#pragma once

#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vex {

using Path = std::filesystem::path;

/// What a read may take. The game's own files must be plain files: a named pipe in their place would keep the
/// start waiting for good. A file that the player names on the command line is theirs, and may be a pipe.
enum class Source { plainFile, anything };

/// The whole content of a file, or nothing if it cannot be read. Where only a plain file is taken, anything
/// else is passed over with a line in the log. A file of more than `most` bytes throws a DataError that names
/// it, whatever it is: what comes through a pipe, or from a device, may have no end.
std::optional<std::string> readFile(const Path& file, Source source = Source::plainFile,
                                    std::size_t most = std::numeric_limits<std::size_t>::max());

/// Replaces a file so that a crash or a full disk at any moment leaves the old content or the new, never a
/// mixture: writes a draft of its own beside it, syncs that and renames it, so that writers at the same time
/// never meet in one draft. Whatever stood under the name, named pipes and links included, is replaced, and
/// what a link named stays as it was. A failure is logged and gives false.
bool writeFileSafely(const Path& file, std::string_view content);

/// Replaces a file as `writeFileSafely` does, for files that can be made again: a failure gives false and is
/// not logged.
bool writeScratchFile(const Path& file, std::string_view content);

/// Removes from a folder the drafts of `writeFileSafely` that a writer killed half-way left there, and those
/// that earlier versions of the game left under a fixed name, one of `olderDraftsOf` followed by ".new". Only
/// safe while no one else writes in the folder.
void removeLeftDrafts(const Path& folder, std::span<const std::string_view> olderDraftsOf = {});

/// Holds a folder for this process alone, until the object goes or the process ends however it ends. Once it
/// holds the folder, no one else writes there, and it removes the drafts left there (`removeLeftDrafts`).
class FolderLock {
public:
    /// Throws, naming the folder, if another process holds it. A folder that cannot be opened is not held,
    /// with a warning: nothing can be saved in it anyway.
    explicit FolderLock(const Path& folder, std::span<const std::string_view> olderDraftsOf = {});
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    void release();

    int folderDescriptor = -1;
    int fileDescriptor = -1;
};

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
