#include "engine/base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <utility>
#include <vector>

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

}  // namespace

struct UserRights {
    uid_t user;
    gid_t group;
    std::vector<gid_t> groups;  ///< the user's supplementary groups
};

namespace {

/// The rights of `user`, with the groups that the user database gives them; a user that it does not know
/// has only `group`, the group of what they own.
std::shared_ptr<const UserRights> rightsOf(uid_t user, gid_t group) {
    auto rights = std::make_shared<UserRights>(UserRights{user, group, {group}});
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return rights;
    rights->group = found->pw_gid;
    int count = 64;
    rights->groups.resize(count);
    if (getgrouplist(found->pw_name, found->pw_gid, rights->groups.data(), &count) < 0) {
        rights->groups.resize(count);
        getgrouplist(found->pw_name, found->pw_gid, rights->groups.data(), &count);
    }
    rights->groups.resize(std::max(count, 0));
    return rights;
}

/// Takes on a user's rights on files for the calling thread, and for it alone, until it goes. The
/// file-system user and group are a thread's own, and so are its groups where they are set by the system
/// call itself: the C library's `setgroups` would change those of every thread of the process.
class WithRights {
public:
    explicit WithRights(const UserRights* rights) : rights(rights) {
        if (!rights) return;
        const int count = getgroups(0, nullptr);
        keptGroups.resize(std::max(count, 0));
        if (count < 0 || getgroups(count, keptGroups.data()) != count) return;
        if (syscall(SYS_setgroups, rights->groups.size(), rights->groups.data()) != 0) return;
        hasGroups = true;
        keptGroup = setfsgid(rights->group);
        keptUser = setfsuid(rights->user);
        // Asked for an id that no one has, both only tell the one in force.
        taken = static_cast<gid_t>(setfsgid(-1)) == rights->group &&
                static_cast<uid_t>(setfsuid(-1)) == rights->user;
    }
    WithRights(const WithRights&) = delete;
    ~WithRights() {
        if (!rights) return;
        const int reason = errno;
        setfsuid(keptUser);
        setfsgid(keptGroup);
        if (hasGroups) syscall(SYS_setgroups, keptGroups.size(), keptGroups.data());
        errno = reason;
    }

    /// Whether the work may go on: with the user's rights, or with the process's own where none were asked.
    bool holds() const { return !rights || taken; }

private:
    const UserRights* rights;
    std::vector<gid_t> keptGroups;
    uid_t keptUser = 0;
    gid_t keptGroup = 0;
    bool hasGroups = false;
    bool taken = false;
};

/// How a folder is reached: from a directory, by a way that is followed with the rights, if any, of the
/// user who controls it.
struct Way {
    Way() = default;
    Way(const Way&) = delete;
    ~Way() {
        if (from >= 0) close(from);
    }

    int from = AT_FDCWD;
    Path rest;
    std::shared_ptr<const UserRights> rights;
};

/// The way to `folder`. In a game run as root, the path is walked as root up to the first part that is not
/// root's, without following a link that anyone but root made; the owner of that part controls what lies
/// beyond it, so the rest is followed with their rights. A path that is root's all the way is root's own.
void findWay(const Path& folder, Way& way) {
    way.rest = folder;
    if (geteuid() != 0) return;
    std::error_code error;
    const Path whole = absolute(folder, error);
    if (error) return;
    constexpr int atPath = O_PATH | O_NOFOLLOW | O_CLOEXEC;
    const auto restart = [&way] {
        if (way.from >= 0) close(way.from);
        way.from = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        return way.from >= 0;
    };
    if (!restart()) return;
    const Path relative = whole.relative_path();
    std::deque<Path> parts(relative.begin(), relative.end());
    // As many links as the kernel itself follows in one path.
    constexpr int mostLinks = 40;
    int links = 0;
    while (!parts.empty()) {
        if (parts.front().empty()) {
            parts.pop_front();
            continue;
        }
        const int entry = openat(way.from, parts.front().c_str(), atPath);
        struct stat about {};
        if (entry < 0 || fstat(entry, &about) != 0) {
            if (entry >= 0) close(entry);
            break;  // missing: made as root, whose path it is
        }
        const bool isRoots = about.st_uid == 0;
        if (isRoots && S_ISLNK(about.st_mode) && ++links <= mostLinks) {
            std::array<char, 4096> target{};
            const ssize_t length = readlinkat(entry, "", target.data(), target.size() - 1);
            close(entry);
            if (length <= 0) break;
            const Path leadsTo(std::string(target.data(), length));
            const Path leadsOn = leadsTo.relative_path();
            parts.pop_front();
            parts.insert(parts.begin(), leadsOn.begin(), leadsOn.end());
            if (leadsTo.is_absolute() && !restart()) return;
            continue;
        }
        if (!isRoots) way.rights = rightsOf(about.st_uid, about.st_gid);
        if (S_ISDIR(about.st_mode)) {
            // A folder, not a link: whoever owns it, nothing in its place can lead elsewhere.
            close(way.from);
            way.from = entry;
            parts.pop_front();
        } else {
            close(entry);
        }
        if (!isRoots || !S_ISDIR(about.st_mode)) break;
    }
    way.rest = ".";
    for (const Path& part : parts) way.rest /= part;
}

}  // namespace

Folder::Folder(Path path) : where(std::move(path)) {
    Way way;
    findWay(where, way);
    rights = way.rights;
    const WithRights as(rights.get());
    if (!as.holds()) {
        whyNotOpen = EPERM;
        return;
    }
    descriptor = openat(way.from, way.rest.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        whyNotOpen = errno;
    } else if (rights && faccessat(descriptor, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        // Reached through a link to a place that the user could not write: root's, or a third user's.
        whyNotOpen = errno;
        close(std::exchange(descriptor, -1));
    }
}

Folder::~Folder() {
    if (isOpen()) close(descriptor);
}

std::optional<std::string> Folder::actingUser() const {
    if (!rights) return std::nullopt;
    return userName(rights->user);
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
    const WithRights as(rights.get());
    if (!isOpen() || !as.holds()) return std::nullopt;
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
    const WithRights as(rights.get());
    if (!isOpen() || !as.holds()) return std::nullopt;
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
    const WithRights as(rights.get());
    if (!as.holds()) return EPERM;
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
    const WithRights as(rights.get());
    if (!isOpen() || !as.holds()) return;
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
    if (fstatat(descriptor, file.c_str(), &about, 0) == 0 &&
        about.st_uid != (rights ? rights->user : geteuid())) {
        message += fmt::format("; the file belongs to {}", userName(about.st_uid));
    }
    throw std::runtime_error(message);
}

void Folder::removeLeftDrafts(std::span<const std::string_view> olderDraftsOf) const {
    const WithRights as(rights.get());
    if (!isOpen() || !as.holds()) return;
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

void Folder::giveBack(std::span<const std::string_view> names) const {
    if (!isOpen() || !rights) return;
    for (const std::string_view name : names) {
        // Only a name in the folder itself: another would lead out of it.
        if (name.empty() || name == "." || name == ".." || name.find('/') != name.npos) continue;
        // Looked at, not opened: only once it is known to be a plain file of the folder's is it changed.
        const OpenFile entry(openat(descriptor, std::string(name).c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat about {};
        if (!entry.isOpen() || fstat(entry.descriptor, &about) != 0 || !S_ISREG(about.st_mode)) continue;
        // A second name may be anywhere on the disk, for a file of root's that the player may not have.
        if (about.st_nlink != 1 || (about.st_uid != 0 && about.st_uid != rights->user)) continue;
        const OpenFile file(fmt::format("/proc/self/fd/{}", entry.descriptor), O_RDONLY | O_NONBLOCK);
        struct stat opened {};
        if (!file.isOpen() || fstat(file.descriptor, &opened) != 0 || opened.st_ino != about.st_ino ||
            opened.st_dev != about.st_dev) {
            continue;
        }
        // Root's group stays with root; a group of the player's own choice stays with the file.
        const bool keepsGroup = about.st_uid == rights->user && about.st_gid != 0;
        giveTo(file.descriptor, {rights->user, keepsGroup ? about.st_gid : rights->group});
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
    Way way;
    findWay(folder, way);
    const WithRights as(way.rights.get());
    if (!as.holds()) return error.assign(EPERM, std::generic_category());
    int at = way.from;
    for (const Path& part : way.rest) {
        if (part.empty()) continue;
        // A link is followed, with the rights of whoever the folder is made for.
        const bool isThere = mkdirat(at, part.c_str(), 0777) == 0 || errno == EEXIST;
        const int next = isThere ? openat(at, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
        if (next < 0) error.assign(errno, std::generic_category());
        if (at != way.from) close(at);
        if (next < 0) return;
        at = next;
    }
    if (at != way.from) close(at);
}

namespace {

/// Takes the lock of an open file or folder; gives 0 or the reason it could not.
int lockOrReason(int descriptor) {
    return flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

/// A lock file that can be held, or -1: nothing here may wait or be led elsewhere. A named pipe in its place
/// would hold the start for good, and a link would make or lock a file outside the folder, so both count as a
/// lock file that cannot be used. One that cannot be written may still be opened to read, which is all that
/// `flock` needs. It goes to the folder's owner, as every file made there does.
int openLockFile(const Folder& folder) {
    const WithRights as(folder.rightsHere());
    if (!as.holds()) return -1;
    constexpr int never = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
    const int at = folder.fileDescriptor();
    const std::string name(lockName);
    const Owner owner = ownerFor(at, name);
    int descriptor = openat(at, name.c_str(), O_RDWR | O_CREAT | O_EXCL | never, 0600);
    if (descriptor < 0) descriptor = openat(at, name.c_str(), O_RDWR | never);
    if (descriptor < 0) descriptor = openat(at, name.c_str(), O_RDONLY | never);
    struct stat about {};
    if (descriptor >= 0 && (fstat(descriptor, &about) != 0 || !S_ISREG(about.st_mode))) {
        close(descriptor);
        return -1;
    }
    if (descriptor >= 0) giveTo(descriptor, owner);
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
        if (const auto user = held.actingUser()) {
            message += fmt::format(
                "; a game run as root works there with the rights of {}, who may not write there, and "
                "keeps nothing",
                *user);
        }
        logWarning(message);
        held.isUnusableTold = true;
        return;
    }
    // What an earlier game run as root left root's goes back to the player, before the player's rights
    // would keep it from being read or replaced.
    std::vector<std::string_view> ownFiles(keptFiles.begin(), keptFiles.end());
    ownFiles.push_back(lockName);
    held.giveBack(ownFiles);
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
