#include "engine/base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/root_walk.h"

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

namespace {

std::optional<std::string> readOpened(const OpenFile& in, const Path& file, Source source, std::size_t most) {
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

}  // namespace

std::optional<std::string> readFile(const Path& file, Source source, std::size_t most) {
    const OpenFile in(file, source == Source::plainFile ? O_RDONLY | O_NONBLOCK : O_RDONLY);
    return readOpened(in, file, source, most);
}

std::string readNeededFile(const Path& file, Source source, std::size_t most) {
    errno = 0;
    std::optional<std::string> content = readFile(file, source, most);
    if (content) return std::move(*content);
    const int reason = errno;
    // Opened, but no plain file: a folder, a pipe or a device in the file's place.
    std::error_code error;
    if (reason == 0 || (source == Source::plainFile && exists(file, error) && !is_regular_file(file, error)))
        throw DataError(fmt::format("cannot read {}: it is not a plain file", file.string()));
    throw cannotRead(file.string(), reason);
}

namespace {

/// A name for a draft of `target` that no one else is using: ".<target>.vexbane-draft-" and six letters or
/// digits.
std::string draftNameFor(std::string_view target) {
    static constexpr std::string_view letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 chance{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::string name = fmt::format(".{}{}", target, draftMark);
    for (std::size_t i = 0; i < draftUniquePart; ++i) name += letters[pick(chance)];
    return name;
}

struct Owner {
    uid_t user;
    gid_t group;
};

constexpr mode_t readWrite = S_IRUSR | S_IWUSR;

/// Gives an open file its owner and group, where the process may, and lets its owner read and write it,
/// whether or not the owner and group could be set: a draft made under a default ACL that grants the owner
/// nothing would otherwise be a save that no one can read.
void giveTo(int descriptor, Owner owner) {
    struct stat now {};
    if (fstat(descriptor, &now) != 0) return;
    if (now.st_uid != owner.user || now.st_gid != owner.group) {
        // Where the user cannot be set, the group may still be.
        if (fchown(descriptor, owner.user, owner.group) != 0) (void)!fchown(descriptor, -1, owner.group);
    }
    if (fstat(descriptor, &now) == 0 && (now.st_mode & readWrite) != readWrite)
        (void)!fchmod(descriptor, (now.st_mode & 07777) | readWrite);
}

/// Whose a file made under `name` in a folder should be: the folder owner's, where whoever does the work may
/// give it. The group is that of the plain file it replaces, or else the folder's.
Owner ownerFor(int folder, const std::string& name) {
    struct stat about {};
    fstat(folder, &about);
    Owner owner{about.st_uid, about.st_gid};
    if (fstatat(folder, name.c_str(), &about, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(about.st_mode))
        owner.group = about.st_gid;
    return owner;
}

std::string userName(uid_t user) {
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->pw_name;
    return fmt::format("user {}", user);
}

/// Opens `folder` as root's own game does: only along a path that is root's to its end, so that no one else
/// can lead the game's files anywhere, not even by making a part in a folder that all may write between the
/// look and the use. A run as root whose folders are another's has become that user before any folder
/// is opened; a part of someone else's that turns up since is refused.
int openAsRoot(const Path& folder, int& whyNot, std::optional<uid_t>& stranger) {
    RootsWay way;
    walkAsRoot(folder, way);
    if (way.stranger) stranger = way.stranger->st_uid;
    if (way.at < 0 || way.stranger || way.rest != ".") {
        whyNot = way.stranger ? EPERM : ENOENT;
        return -1;
    }
    const int opened = openat(way.at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (opened < 0) whyNot = errno;
    return opened;
}

}  // namespace

Folder::Folder(Path path) : where(std::move(path)) {
    if (geteuid() == 0) {
        descriptor = openAsRoot(where, whyNotOpen, stranger);
        return;
    }
    descriptor = open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) whyNotOpen = errno;
}

Folder::~Folder() {
    if (isOpen()) close(descriptor);
}

std::optional<std::string> Folder::strangerToRoot() const {
    if (!stranger) return std::nullopt;
    return userName(*stranger);
}

Path Folder::path() const {
    std::error_code error;
    std::string now =
        isOpen() ? std::filesystem::read_symlink(fmt::format("/proc/self/fd/{}", descriptor), error).string()
                 : "";
    if (error || !now.starts_with('/')) return where;
    // A folder that has been removed is still named by where it was.
    constexpr std::string_view removed = " (deleted)";
    if (now.ends_with(removed)) now.resize(now.size() - removed.size());
    return now;
}

std::optional<std::string> Folder::read(std::string_view name, std::size_t most) const {
    if (!isOpen()) return std::nullopt;
    const OpenFile in(openat(descriptor, std::string(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat about {};
    // Left by a disk fault or a wrong copy: read whole, it could take all the memory there is.
    if (in.isOpen() && fstat(in.descriptor, &about) == 0 && S_ISREG(about.st_mode) &&
        static_cast<std::uintmax_t>(about.st_size) > most) {
        logWarning(
            fmt::format("{} is larger than any file that the game writes: passed over, and the next "
                        "save replaces it",
                        pathOf(name).string()));
        return std::nullopt;
    }
    try {
        return readOpened(in, pathOf(name), Source::plainFile, most);
    } catch (const DataError& tooLarge) {
        // It grew while it was read.
        logWarning(fmt::format("{}: passed over", tooLarge.what()));
        return std::nullopt;
    }
}

std::optional<std::string> Folder::readStart(std::string_view name, std::size_t most) const {
    if (!isOpen()) return std::nullopt;
    const OpenFile in(openat(descriptor, std::string(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!in.isPlainFileThenBlocking()) return std::nullopt;
    std::string content(most, '\0');
    std::size_t got = 0;
    while (got < most) {
        const ssize_t count = ::read(in.descriptor, content.data() + got, most - got);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) got += count;
    }
    content.resize(got);
    return content;
}

int Folder::replace(std::string_view name, std::string_view content, bool synced) const {
    if (!isOpen()) return whyNotOpen;
    const std::string target(name);
    std::string draft;
    int made = -1;
    for (int attempt = 0; attempt < 100 && made < 0; ++attempt) {
        draft = draftNameFor(target);
        made = openat(descriptor, draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (made < 0 && errno != EEXIST) break;
    }
    const OpenFile out(made);
    if (out.isOpen()) giveTo(out.descriptor, ownerFor(descriptor, target));
    if (!writeAll(out, content) || (synced && fsync(out.descriptor) != 0) ||
        renameat(descriptor, draft.c_str(), descriptor, target.c_str()) != 0) {
        const int reason = errno;
        if (out.isOpen()) unlinkat(descriptor, draft.c_str(), 0);
        return reason;
    }
    return 0;
}

bool Folder::write(std::string_view name, std::string_view content) const {
    if (const int reason = writeOrWhyNot(name, content)) {
        // A folder that was never opened has been told of once, by whoever held it.
        if (!isUnusableTold) {
            logError(fmt::format("cannot write {}: {}", pathOf(name).string(), std::strerror(reason)));
        }
        return false;
    }
    return true;
}

int Folder::writeOrWhyNot(std::string_view name, std::string_view content) const {
    if (const int reason = replace(name, content, true)) return reason;
    // The new name itself is only safe from a power cut once the folder is synced.
    fsync(descriptor);
    return 0;
}

bool Folder::writeScratch(std::string_view name, std::string_view content) const {
    return replace(name, content, false) == 0;
}

void Folder::requireReadable(std::string_view name) const {
    if (!isOpen()) return;
    const std::string file(name);
    const OpenFile in(openat(descriptor, file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    int reason = in.isOpen() ? 0 : errno;
    // No such file is a first run. A link that leads nowhere or round in a loop, a socket and anything else
    // that is no file hold nothing, and the next save replaces them.
    if (reason == ENOENT || reason == ENOTDIR || reason == ENXIO || reason == ELOOP) return;
    if (in.isOpen()) {
        // One byte shows that it can be read, whatever its size.
        char first = 0;
        if (!in.isPlainFileThenBlocking() || pread(in.descriptor, &first, 1, 0) >= 0) return;
        reason = errno;
    }
    std::string message = fmt::format("cannot read {}: {}", pathOf(name).string(), std::strerror(reason));
    struct stat about {};
    if (fstatat(descriptor, file.c_str(), &about, 0) == 0 && about.st_uid != geteuid()) {
        // Left by an earlier version run as root, say. The game gives away no file that it did not make.
        const std::string player = userName(geteuid());
        message += fmt::format(
            "; the file belongs to {0}, who can give it to {1} with \"chown {1} {2}\", or {1} can remove it, "
            "losing what it held",
            userName(about.st_uid), player, pathOf(name).string());
    }
    throw std::runtime_error(message);
}

void Folder::removeLeftDrafts(std::span<const std::string_view> olderDraftsOf) const {
    if (!isOpen()) return;
    // The listing reads through a descriptor of its own, which the listing closes.
    const int listed = openat(descriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const entries = listed >= 0 ? fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0) close(listed);
        return;
    }
    std::vector<std::string> left;
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        const bool isOlderDraft = std::ranges::any_of(
            olderDraftsOf, [&](std::string_view target) { return name == std::string(target) + ".new"; });
        if (isDraftName(name) || isOlderDraft) left.push_back(name);
    }
    closedir(entries);
    for (const std::string& name : left) {
        struct stat about {};
        if (fstatat(descriptor, name.c_str(), &about, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(about.st_mode)) {
            unlinkat(descriptor, name.c_str(), 0);
        }
    }
}

namespace {

Path folderOf(const Path& file) {
    return file.has_parent_path() ? file.parent_path() : Path(".");
}

}  // namespace

bool writeFileSafely(const Path& file, std::string_view content) {
    return Folder(folderOf(file)).write(file.filename().string(), content);
}

bool writeScratchFile(const Path& file, std::string_view content) {
    return Folder(folderOf(file)).writeScratch(file.filename().string(), content);
}

void createFolders(const Path& folder, std::error_code& error) {
    error.clear();
    // Root's own game makes its folders only in root's: where a part turns out to be anyone else's, a link
    // or a folder made in one that all may write, it is neither followed nor used.
    const bool isRoot = geteuid() == 0;
    RootsWay way;
    if (isRoot) walkAsRoot(folder, way);
    if (isRoot && (way.at < 0 || way.stranger)) return error.assign(EPERM, std::generic_category());
    const int from = isRoot ? way.at : AT_FDCWD;
    const int follow = isRoot ? O_NOFOLLOW : 0;
    int at = from;
    for (const Path& part : isRoot ? way.rest : folder) {
        if (part.empty()) continue;
        const bool isThere = mkdirat(at, part.c_str(), 0777) == 0 || errno == EEXIST;
        int next = isThere ? openat(at, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | follow) : -1;
        if (next < 0) error.assign(errno, std::generic_category());
        struct stat about {};
        if (next >= 0 && isRoot && (fstat(next, &about) != 0 || about.st_uid != 0)) {
            close(std::exchange(next, -1));
            error.assign(EPERM, std::generic_category());
        }
        if (at != from) close(at);
        if (next < 0) return;
        at = next;
    }
    if (at != from) close(at);
}

namespace {

/// Takes the lock of an open file or folder; gives 0 or the reason it could not.
int lockOrReason(int descriptor) {
    return flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

/// A lock file that can be held, or -1: nothing here may wait or be led elsewhere. A named pipe in its place
/// would hold the start for good, and a link would make or lock a file outside the folder, so both count as a
/// lock file that cannot be used. One that cannot be written may still be opened to read, which is all that
/// `flock` needs. One that it makes goes to the folder's owner, as every file made there does; one that it
/// finds is changed in nothing, as a hard link could have put anyone's file there.
int openLockFile(const Folder& folder) {
    constexpr int never = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
    const int at = folder.fileDescriptor();
    const std::string name(lockName);
    const Owner owner = ownerFor(at, name);
    int descriptor = openat(at, name.c_str(), O_RDWR | O_CREAT | O_EXCL | never, 0600);
    const bool isMade = descriptor >= 0;
    if (descriptor < 0) descriptor = openat(at, name.c_str(), O_RDWR | never);
    if (descriptor < 0) descriptor = openat(at, name.c_str(), O_RDONLY | never);
    struct stat about {};
    if (descriptor >= 0 && (fstat(descriptor, &about) != 0 || !S_ISREG(about.st_mode))) {
        close(descriptor);
        return -1;
    }
    if (isMade) giveTo(descriptor, owner);
    return descriptor;
}

}  // namespace

namespace {

Path made(const Path& folder, std::error_code& error) {
    createFolders(folder, error);
    return folder;
}

}  // namespace

FolderLock::FolderLock(const Path& folder, std::span<const std::string_view> keptFiles)
    : held(made(folder, whyNotMade)) {
    if (!held.isOpen()) {
        // Why the folder could not be made or opened is what the player needs to hear, in one line: nothing
        // can be saved there.
        const int reason = whyNotMade ? whyNotMade.value() : held.openingError();
        std::string message = fmt::format("cannot {} {}: {}", whyNotMade ? "create" : "hold", folder.string(),
                                          std::strerror(reason));
        if (const auto user = held.strangerToRoot()) {
            message +=
                fmt::format("; a part of it is {}'s, and a game run as root keeps nothing there", *user);
        }
        logWarning(message);
        held.isUnusableTold = true;
        return;
    }
    // The folder itself is held, so that games that cannot open the lock file (another user's, say, left by
    // an earlier version run as root) still keep each other out. The lock file is held too where it can be,
    // as earlier versions of the game hold only that.
    const bool isFolderHeld = lockOrReason(held.fileDescriptor()) != EWOULDBLOCK;
    lockFile = isFolderHeld ? openLockFile(held) : -1;
    const bool isFileHeld = lockFile < 0 || lockOrReason(lockFile) != EWOULDBLOCK;
    try {
        if (!isFolderHeld || !isFileHeld) {
            throw std::runtime_error(
                fmt::format("{} is in use by another copy of the game", folder.string()));
        }
        for (const std::string_view kept : keptFiles) held.requireReadable(kept);
    } catch (...) {
        if (lockFile >= 0) close(lockFile);
        throw;
    }
    held.removeLeftDrafts(keptFiles);
}

FolderLock::~FolderLock() {
    // Closing lets go of the lock; the file stays for the next game, as removing it could race with one.
    if (lockFile >= 0) close(lockFile);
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
