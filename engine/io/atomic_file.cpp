// POSIX calls rather than streams: fsync of the file and of its folder is what makes the rename durable.
#include "engine/io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Replaces a file by writing a temporary one beside it, flushing that, renaming it over the target
// and flushing the folder; reading loads a whole file into memory. Errors carry the path and the
// text of errno, so the message must be built before close or unlink runs, as either could change
// errno.
Status SystemError(const std::filesystem::path& path, const char* what) {
    return Error{path.string() + ": " + what + ": " + std::strerror(errno)};
}

}  // namespace

Status WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, mode_t mode,
                                   const BeforeRenameHook& beforeRename) {
    const auto temporary = TemporaryPathFor(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return SystemError(temporary, "cannot create");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal arrived before any byte was written, so the same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            auto failure = SystemError(temporary, "write failed");
            ::close(fd);
            ::unlink(temporary.c_str());
            return failure;
        }
        // write may take fewer bytes than asked: if 6 of 10 go out, the next pass sends the last
        // 4. Empty input skips the loop and gives an empty file.
        done += static_cast<std::size_t>(n);
    }
    // A file left from an older version may have wider permissions than asked for.
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        auto failure = SystemError(temporary, "cannot flush");
        ::close(fd);
        ::unlink(temporary.c_str());
        return failure;
    }
    if (::close(fd) != 0) return SystemError(temporary, "cannot close");
    if (beforeRename) beforeRename();
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        auto failure = SystemError(path, "cannot replace");
        ::unlink(temporary.c_str());
        return failure;
    }
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place here, so a folder that cannot be opened does not turn
    // the write into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{path.string() + ": cannot open: " + std::strerror(errno)};
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (in.bad()) return Error{path.string() + ": read error"};
    return bytes;
}

}  // namespace engine
