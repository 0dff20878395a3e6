// Extraction happens in three passes: check every entry, unpack into a fresh temporary folder, move.
#include "engine/codec/zip_extract.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/codec/zip_archive.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Removes the temporary folder on every path out.
struct TemporaryFolder {
    fs::path path;
    ~TemporaryFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

Result<fs::path> MakeTemporaryFolder(const fs::path& parent) {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and that
    // string then holds the real path. Placing the folder inside the parent lets the later renames
    // stay on one file system.
    std::string pattern = (parent / ".unzip-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return Error{parent.string() + ": cannot make a temporary folder: " + std::strerror(errno)};
    return fs::path(pattern);
}

// A link already inside the target folder would carry a file elsewhere.
bool PassesThroughLink(const fs::path& folder, const std::string& name) {
    // Walks the folders leading to the entry, not `folder` itself: "a/b/c.txt" tests folder/a and
    // folder/a/b. A directory entry "a/b/" has the parent path "a/b", so its last folder is tested
    // too. symlink_status looks at the link itself instead of following it.
    fs::path at = folder;
    for (const auto& part : fs::path(name).parent_path()) {
        at /= part;
        std::error_code ec;
        const auto status = fs::symlink_status(at, ec);
        if (ec) return false;  // does not exist yet
        if (fs::is_symlink(status)) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> UnsafeZipEntryName(std::string_view name) {
    if (name.empty()) return "empty name";
    for (const char c : name) {
        if (c == '\\') return "backslash in name";
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "control character in name";
    }
    if (name.front() == '/') return "absolute name";
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return "drive letter in name";
    std::string_view rest = name;
    // Only one trailing slash is dropped, so "a/b/" passes as parts "a" and "b", while "a//"
    // leaves "a/" and is refused for its empty last part. The name "/" was already refused above,
    // so `rest` cannot become empty here.
    if (rest.back() == '/') rest.remove_suffix(1);  // a directory entry
    while (true) {
        const auto slash = rest.find('/');
        // Without a further slash, find returns npos and substr takes the whole remainder, so the
        // last part is checked before the loop ends.
        const std::string_view part = rest.substr(0, slash);
        if (part == "..") return "parent reference in name";
        if (part.empty() || part == ".") return "empty or \".\" part in name";
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return std::nullopt;
}

Result<std::vector<std::string>> ExtractZip(const fs::path& archivePath, const fs::path& folder,
                                              const ZipExtractOptions& options) {
    auto opened = ZipArchive::Open(archivePath);
    if (!opened) return opened.error();
    const ZipArchive& archive = *opened;
    const std::string where = archivePath.string();

    if (archive.Entries().size() > options.maxEntries) return Error{where + ": too many entries"};
    std::uint64_t declared = 0;
    for (const auto& entry : archive.Entries()) {
        if (entry.symlink) return Error{where + ": entry " + entry.name + ": symbolic links are refused"};
        if (auto reason = UnsafeZipEntryName(entry.name)) return Error{where + ": entry \"" + entry.name + "\": " + *reason};
        // Adds up the claimed sizes to refuse an oversized archive before anything is created on
        // disk.
        declared += entry.size;
        if (declared > options.maxTotalBytes) return Error{where + ": larger than the limit of " + std::to_string(options.maxTotalBytes) + " bytes"};
    }

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Error{folder.string() + ": cannot create: " + ec.message()};
    // Needs the target folder's present contents, so it runs after the folder is made but before
    // any entry is unpacked.
    for (const auto& entry : archive.Entries())
        if (PassesThroughLink(folder, entry.name)) return Error{where + ": entry " + entry.name + " would pass through a link"};

    auto made = MakeTemporaryFolder(folder);
    if (!made) return made.error();
    // From here on, every return removes the temporary folder along with whatever is still in it.
    TemporaryFolder temporary{*made};

    // Sizes in the directory can lie; the bytes actually unpacked are what is capped.
    std::uint64_t budget = options.maxTotalBytes;
    std::vector<std::string> files;
    for (const auto& entry : archive.Entries()) {
        const fs::path target = temporary.path / entry.name;
        // An archive need not list its folders, so a file's parent folders are made here as well;
        // existing ones are no error.
        fs::create_directories(entry.directory ? target : target.parent_path(), ec);
        if (ec) return Error{target.string() + ": cannot create folder: " + ec.message()};
        if (entry.directory) continue;
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) return Error{target.string() + ": cannot write"};
        // The limit is shared by all entries: with 10 bytes allowed, a first entry of 6 leaves 4,
        // and a second of 5 fails.
        auto written = archive.Stream(entry, budget, [&](const std::uint8_t* data, std::size_t size) {
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        });
        if (!written) return written.error();
        budget -= *written;
        // Closing flushes the stream's buffer, so a late write error, such as a full disk, shows
        // up in the check that follows.
        out.close();
        if (!out) return Error{target.string() + ": write failed"};
        files.push_back(entry.name);
    }

    // Reached only once every entry has unpacked in full, so a damaged or oversized one fails
    // before any existing file is replaced.
    for (const auto& entry : archive.Entries()) {
        const fs::path target = folder / entry.name;
        // Folders are created rather than moved: the target may already have one with other files
        // in it, and those must stay.
        if (entry.directory) {
            fs::create_directories(target, ec);
            if (ec) return Error{target.string() + ": cannot create folder: " + ec.message()};
            continue;
        }
        fs::create_directories(target.parent_path(), ec);
        // rename replaces an existing file of that name; if the name is a link, the link itself is
        // replaced and not the file it points to.
        if (!ec) fs::rename(temporary.path / entry.name, target, ec);
        if (ec) return Error{target.string() + ": cannot move into place: " + ec.message()};
    }
    return files;
}

}  // namespace engine
