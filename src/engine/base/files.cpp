#include "engine/base/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/base/log.h"

namespace vex {
namespace {

/// The lock that keeps a second game out of a data folder.
constexpr std::string_view lockName = "game.lock";

/// Drafts are ".<target>.vexbane-draft-" and six letters or digits that make them unique.
constexpr std::string_view draftMark = ".vexbane-draft-";
constexpr std::size_t draftUniquePart = 6;

class OpenFile {
public:
    OpenFile(const Path& file, int flags) : descriptor(open(file.c_str(), flags | O_CLOEXEC, 0600)) {}
    explicit OpenFile(int descriptor) : descriptor(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() {
        const int reason = errno;
        if (isOpen()) close(descriptor);
        errno = reason;
    }

    bool isOpen() const { return descriptor >= 0; }

    bool isPlainFile() const {
        struct stat about {};
        return fstat(descriptor, &about) == 0 && S_ISREG(about.st_mode);
    }

    /// A named pipe is opened without waiting for its other end; once it is known to be a plain file, reads
    /// and writes may wait for the disk again.
    bool isPlainFileThenBlocking() const {
        if (!isOpen() || !isPlainFile()) return false;
        const int flags = fcntl(descriptor, F_GETFL);
        return flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0;
    }

    const int descriptor;
};

bool writeAll(const OpenFile& out, std::string_view content) {
    if (!out.isOpen()) return false;
    while (!content.empty()) {
        const ssize_t written = write(out.descriptor, content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) content.remove_prefix(written);
    }
    return true;
}

bool isDraftName(std::string_view name) {
    const std::size_t mark = name.rfind(draftMark);
    if (!name.starts_with('.') || mark == std::string_view::npos) return false;
    const std::string_view unique = name.substr(mark + draftMark.size());
    return mark > 1 && unique.size() == draftUniquePart &&
           std::ranges::all_of(unique, [](unsigned char c) { return std::isalnum(c); });
}

}  // namespace

std::optional<std::string> readFile(const Path& file, Source source, std::size_t most) {
    const OpenFile in(file, source == Source::plainFile ? O_RDONLY | O_NONBLOCK : O_RDONLY);
    if (!in.isOpen()) return std::nullopt;
    if (source == Source::plainFile && !in.isPlainFileThenBlocking()) {
        logWarning(fmt::format("{} is not a file: passed over", file.string()));
        return std::nullopt;
    }
    std::string content;
    char block[16384];
    while (const ssize_t count = read(in.descriptor, block, sizeof block)) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) content.append(block, count);
        if (content.size() > most)
            throw DataError(fmt::format("{} holds more than {} bytes", file.string(), most));
    }
    return content;
}

namespace {

/// Writes a draft of its own beside the file, syncs it and renames it over the file. Whatever stood under the
/// name is replaced, never written through: a link there is itself replaced, and what it named stays whole.
/// Gives 0, or the reason for the failure.
int replaceFile(const Path& file, std::string_view content) {
    std::string draft = (file.parent_path() / ("." + file.filename().string())).string();
    draft += draftMark;
    draft.append(draftUniquePart, 'X');
    const OpenFile out(mkostemp(draft.data(), O_CLOEXEC));
    if (!writeAll(out, content) || fsync(out.descriptor) != 0 || rename(draft.c_str(), file.c_str()) != 0) {
        const int reason = errno;
        if (out.isOpen()) unlink(draft.c_str());
        return reason;
    }
    return 0;
}

}  // namespace

bool writeFileSafely(const Path& file, std::string_view content) {
    if (const int reason = replaceFile(file, content)) {
        logError(fmt::format("cannot write {}: {}", file.string(), std::strerror(reason)));
        return false;
    }
    // The new name itself is only safe from a power cut once the folder is synced.
    const OpenFile folder(file.parent_path(), O_RDONLY | O_DIRECTORY);
    if (folder.isOpen()) fsync(folder.descriptor);
    return true;
}

bool writeScratchFile(const Path& file, std::string_view content) {
    return replaceFile(file, content) == 0;
}

void removeLeftDrafts(const Path& folder, std::span<const std::string_view> olderDraftsOf) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const bool isOlderDraft = std::ranges::any_of(
            olderDraftsOf, [&](std::string_view target) { return name == std::string(target) + ".new"; });
        if ((isDraftName(name) || isOlderDraft) && entry.is_regular_file(error)) unlink(entry.path().c_str());
    }
}

namespace {

/// Takes the lock of an open file or folder, or closes it and gives the reason it could not.
int lockedOrReason(int& descriptor) {
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return 0;
    const int reason = errno;
    close(std::exchange(descriptor, -1));
    return reason;
}

/// A lock file that can be held, or -1: nothing here may wait or be led elsewhere. A named pipe in its place
/// would hold the start for good, and a link would make or lock a file outside the folder, so both count as a
/// lock file that cannot be used. One that cannot be written may still be opened to read, which is all that
/// `flock` needs.
int openLockFile(const Path& file) {
    constexpr int never = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
    int descriptor = open(file.c_str(), O_RDWR | O_CREAT | never, 0600);
    if (descriptor < 0) descriptor = open(file.c_str(), O_RDONLY | never);
    struct stat about {};
    if (descriptor >= 0 && (fstat(descriptor, &about) != 0 || !S_ISREG(about.st_mode))) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace

FolderLock::FolderLock(const Path& folder, std::span<const std::string_view> olderDraftsOf) {
    // The folder itself is held, so that games that cannot open the lock file (another user's, say, left by
    // a game run as root) still keep each other out. The lock file is held too where it can be, as earlier
    // versions of the game hold only that.
    const auto refuse = [&] {
        release();
        return std::runtime_error(fmt::format("{} is in use by another copy of the game", folder.string()));
    };
    folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    const int whyNoFolder = folderDescriptor < 0 ? errno : lockedOrReason(folderDescriptor);
    if (whyNoFolder == EWOULDBLOCK) throw refuse();

    fileDescriptor = openLockFile(folder / lockName);
    if (fileDescriptor >= 0 && lockedOrReason(fileDescriptor) == EWOULDBLOCK) throw refuse();

    if (folderDescriptor < 0 && fileDescriptor < 0) {
        // Why the folder could not be opened is what the player needs to hear: nothing can be saved there.
        logWarning(fmt::format("cannot hold {}: {}", folder.string(), std::strerror(whyNoFolder)));
        return;
    }
    removeLeftDrafts(folder, olderDraftsOf);
}

FolderLock::~FolderLock() {
    // Closing lets go of the lock; the file stays for the next game, as removing it could race with one.
    release();
}

void FolderLock::release() {
    for (int* descriptor : {&folderDescriptor, &fileDescriptor}) {
        if (*descriptor >= 0) close(std::exchange(*descriptor, -1));
    }
}

Path executableDirectory() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

Path findResourceDirectory() {
    return executableDirectory().parent_path() / "share" / "vexbane";
}

TemporaryDirectory::TemporaryDirectory() {
    // An empty TMPDIR counts as none, as it does for other programs.
    const char* const chosen = std::getenv("TMPDIR");
    const bool isChosen = chosen != nullptr && *chosen != '\0';
    std::string name = (Path(isChosen ? chosen : P_tmpdir) / "vexbane-XXXXXX").string();
    if (!mkdtemp(name.data())) {
        const char* const reason = std::strerror(errno);
        throw DataError(
            isChosen ? fmt::format("TMPDIR={}: cannot make a temporary folder there: {}", chosen, reason)
                     : fmt::format("cannot create {}: {}", name, reason));
    }
    directory = name;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

int lineAt(std::string_view text, std::size_t offset) {
    return 1 + static_cast<int>(std::ranges::count(text.substr(0, offset), '\n'));
}

}  // namespace vex
