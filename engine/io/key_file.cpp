// Creation goes through the atomic write, so a crash never leaves a half-written key that would lock
// the player out of the store.
#include "engine/io/key_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/io/atomic_file.h"

namespace engine {

// Loads the key from its hex file, or makes a random one and stores it when no file exists. An
// existing file is first narrowed to its owner, then read, trimmed at the end and parsed. A
// malformed file is an error and is not replaced, because a new key could not open what the old
// one sealed.
Result<CipherKey> LoadOrCreateKeyFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        // The mask keeps the group and other bits: 0644 leaves 044 and is narrowed, 0600 leaves 0.
        if ((info.st_mode & 077) != 0 && ::chmod(path.c_str(), 0600) != 0)
            return Error{path.string() + ": key file readable by others and cannot be narrowed: " + std::strerror(errno)};
        auto bytes = ReadWholeFile(path);
        if (!bytes) return bytes.error();
        std::string text(bytes->begin(), bytes->end());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
        auto key = CipherKey::FromHex(text);
        if (!key) return Error{path.string() + ": " + key.error().message};
        return key;
    }
    // Only a missing file leads to a new key; another stat failure could hide an existing one.
    if (errno != ENOENT) return Error{path.string() + ": " + std::strerror(errno)};
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const CipherKey key = CipherKey::Random();
    const std::string text = key.ToHex() + "\n";
    auto written = WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0600);
    if (!written) return written.error();
    return key;
}

}  // namespace engine
