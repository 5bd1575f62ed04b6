#pragma once

#include <sys/types.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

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

/// The whole content of a file that the game cannot go on without, as `readFile` reads it; throws a DataError
/// that names it and why it cannot be read, as "No such file or directory" or "it is not a plain file".
std::string readNeededFile(const Path& file, Source source = Source::plainFile,
                           std::size_t most = std::numeric_limits<std::size_t>::max());

/// Replaces a file so that a crash or a full disk at any moment leaves the old content or the new, never a
/// mixture, as `Folder::write` does in the file's folder. A failure is logged and gives false.
bool writeFileSafely(const Path& file, std::string_view content);

/// Replaces a file as `Folder::writeScratch` does in the file's folder: a failure gives false and is not
/// logged.
bool writeScratchFile(const Path& file, std::string_view content);

/// Makes a folder and any missing above it. Root makes them only where the path is root's all the way: a part
/// that is anyone else's, a link or a folder made where all may write, is neither followed nor used.
void createFolders(const Path& folder, std::error_code& error);

/// A folder held by a descriptor. Its files are read and made relative to the folder itself, not by its name:
/// a folder moved while the game runs takes the game's files with it, and one removed is never stood in for
/// by a new folder of the same name. A file made here goes to the folder's owner, in the group of the file it
/// replaces or else the folder's, and its owner may read and write it, wherever the game may set them.
///
/// A game run as root whose places are a player's has become that player before it opens any folder (see
/// `becomeThePlayerOfTheRun`), so the kernel refuses what the player could not do. Root's own game opens a
/// folder only along a path that is root's all the way, following no link that anyone else made: a part of
/// another user's, that turned up since the start or was never meant for root, keeps the folder closed.
class Folder {
public:
    /// Far larger than any file that the game writes in a folder of its own.
    static constexpr std::size_t largestFile = 16 << 20;

    /// A folder that cannot be opened holds no file and takes none: reads find nothing, writes fail.
    explicit Folder(Path path);
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder();

    /// Where the folder is now, which may not be where it was opened: for messages.
    Path path() const;
    Path pathOf(std::string_view name) const { return path() / name; }
    bool isOpen() const { return descriptor >= 0; }
    /// Why the folder could not be opened, or 0.
    int openingError() const { return whyNotOpen; }
    int fileDescriptor() const { return descriptor; }

    /// Where root's own game found a part of the folder's path that is another user's: that user, for
    /// messages.
    std::optional<std::string> strangerToRoot() const;

    /// A file of the folder, as `readFile` reads it. One of more than `most` bytes is far larger than any
    /// that the game writes, left by a disk fault or a wrong copy: it is passed over unread, with a line in
    /// the log, as a spoilt one is, and the next save replaces it.
    std::optional<std::string> read(std::string_view name, std::size_t most = largestFile) const;

    /// At most the first `most` bytes of a plain file of the folder, however large it has grown; nothing if
    /// there is no such file or it cannot be read.
    std::optional<std::string> readStart(std::string_view name, std::size_t most) const;

    /// Replaces a file so that a crash or a full disk at any moment leaves the old content or the new, never
    /// a mixture: writes a draft of its own beside it, syncs that and renames it, so that writers at the same
    /// time never meet in one draft. Whatever stood under the name, named pipes and links included, is
    /// replaced, and what a link named stays as it was. A failure is logged and gives false; in a folder
    /// that its lock could not hold, which it has said once, it only gives false.
    bool write(std::string_view name, std::string_view content) const;

    /// Writes as `write` does, and gives the reason of a failure, or 0, for the caller to tell.
    int writeOrWhyNot(std::string_view name, std::string_view content) const;

    /// Replaces a file as `write` does, for files that can be made again: the draft is not synced, as a file
    /// lost to a power cut is simply made again, and a failure gives false and is not logged.
    bool writeScratch(std::string_view name, std::string_view content) const;

    /// Throws, naming the file, the reason and another user who owns it, with how to mend that, if the file
    /// is there but cannot be read. No such file, and anything that is not a file, pass.
    void requireReadable(std::string_view name) const;

    /// Removes the drafts that a writer killed half-way left here, and those that earlier versions of the
    /// game left under a fixed name, one of `olderDraftsOf` followed by ".new". Only safe while no one else
    /// writes in the folder.
    void removeLeftDrafts(std::span<const std::string_view> olderDraftsOf = {}) const;

private:
    int replace(std::string_view name, std::string_view content, bool synced) const;

    Path where;
    int descriptor = -1;
    int whyNotOpen = 0;
    bool isUnusableTold = false;  ///< never opened, and said so
    std::optional<uid_t> stranger;

    friend class FolderLock;
};

/// Holds a folder for this process alone, until the object goes or the process ends however it ends. Once it
/// holds the folder, no one else writes there, and it removes the drafts left there.
class FolderLock {
public:
    /// Makes the folder where it is missing, as `createFolders` does. Throws, naming the folder, if another
    /// process holds it, and naming the file if one of `keptFiles` is there but cannot be read: it holds the
    /// player's progress, which the game would otherwise replace. A folder that cannot be made or opened is
    /// not held, with one line in the log: nothing can be saved in it anyway. Earlier versions of the game
    /// left drafts of `keptFiles` under their names and ".new"; those go too. A file is changed in nothing,
    /// whoever owns it: one that cannot be read is named, with its owner and how to mend it.
    explicit FolderLock(const Path& folder, std::span<const std::string_view> keptFiles = {});
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    /// The folder held, where every file of it is read and written.
    const Folder& folder() const { return held; }

private:
    std::error_code whyNotMade;  // before the folder, which is opened once it is made
    Folder held;
    int lockFile = -1;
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
