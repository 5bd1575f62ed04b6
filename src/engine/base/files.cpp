#include "engine/base/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"

namespace vex {
namespace {

class OpenFile {
public:
    OpenFile(const Path& file, int flags) : descriptor(open(file.c_str(), flags | O_CLOEXEC, 0600)) {}
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() {
        const int reason = errno;
        if (isOpen()) close(descriptor);
        errno = reason;
    }

    bool isOpen() const { return descriptor >= 0; }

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

bool writeAndSync(const Path& file, std::string_view content) {
    const OpenFile out(file, O_WRONLY | O_CREAT | O_TRUNC);
    return writeAll(out, content) && fsync(out.descriptor) == 0;
}

}  // namespace

std::optional<std::string> readFile(const Path& file) {
    const OpenFile in(file, O_RDONLY);
    if (!in.isOpen()) return std::nullopt;
    std::string content;
    char block[16384];
    while (const ssize_t count = read(in.descriptor, block, sizeof block)) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) content.append(block, count);
    }
    return content;
}

bool writeFileSafely(const Path& file, std::string_view content) {
    const Path draft = file.string() + ".new";
    if (!writeAndSync(draft, content) || rename(draft.c_str(), file.c_str()) != 0) {
        logError(fmt::format("cannot write {}: {}", file.string(), std::strerror(errno)));
        unlink(draft.c_str());
        return false;
    }
    // The new name itself is only safe from a power cut once the folder is synced.
    const OpenFile folder(file.parent_path(), O_RDONLY | O_DIRECTORY);
    if (folder.isOpen()) fsync(folder.descriptor);
    return true;
}

bool writeScratchFile(const Path& file, std::string_view content) {
    return writeAll(OpenFile(file, O_WRONLY | O_CREAT | O_TRUNC), content);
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
