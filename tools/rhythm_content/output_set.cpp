// Fingerprints start with the format version, so a builder that writes differently makes everything
// again; kept outputs are checked against their recorded MD5, so a file changed by hand is remade.
#include "tools/rhythm_content/output_set.h"

#include <fstream>

#include "engine/codec/md5.h"
#include "engine/io/atomic_file.h"

namespace rhythm_content {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFormatVersion = "rhythm-content 1";
constexpr const char* kStateFile = ".rhythm-content-state.json";

engine::Result<OutputSet::Bytes> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Error{path.string() + ": cannot be read"};
    return OutputSet::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// The state path is built from out_, since the parameter out has been moved from by then. This
// needs out_ to be declared before previous_ in the class, because members are initialised in that
// order.
OutputSet::OutputSet(fs::path out, fs::path assets, Log log)
    : out_(std::move(out)), assets_(std::move(assets)), log_(std::move(log)), previous_(BuildState::Load(out_ / kStateFile)) {}

// The hashed text is the format version, the extra text, then one line per input with its relative
// name, a tab and its MD5. The order counts: the same files listed differently give another
// fingerprint. An input that cannot be read is an error.
engine::Result<std::string> OutputSet::Fingerprint(const std::vector<fs::path>& inputs, const std::string& extra) const {
    std::string text = std::string(kFormatVersion) + "\n" + extra + "\n";
    for (const auto& input : inputs) {
        auto md5 = engine::Md5HexOfFile(input);
        if (!md5) return md5.error();
        text += fs::relative(input, assets_).generic_string() + "\t" + *md5 + "\n";
    }
    return engine::Md5Hex(text);
}

engine::Result<OutputSet::Made> OutputSet::Make(const std::string& rel, const std::string& fingerprint,
                                                const std::function<engine::Result<Bytes>()>& produce) {
    const fs::path path = out_ / rel;
    auto old = previous_.outputs.find(rel);
    if (old != previous_.outputs.end() && old->second.fingerprint == fingerprint && fs::is_regular_file(path)) {
        auto md5 = engine::Md5HexOfFile(path);
        // A file that cannot be hashed is not an error here; it falls through and is produced
        // again.
        if (md5 && *md5 == old->second.md5) {
            ++report_.unchanged;
            // The record must be carried over, because Commit() removes owned outputs of the
            // previous build that next_ lacks.
            next_.outputs[rel] = old->second;
            return Made{static_cast<std::int32_t>(fs::file_size(path)), *md5};
        }
    }
    auto bytes = produce();
    if (!bytes) return bytes.error();
    ++report_.made;
    return Store(rel, fingerprint, *bytes);
}

// The counts compare with the recorded MD5, not with the disk. The bytes are stored in both cases,
// so Commit() restores the file if it has been deleted or altered.
engine::Result<OutputSet::Made> OutputSet::Always(const std::string& rel, const Bytes& bytes) {
    auto old = previous_.outputs.find(rel);
    const std::string md5 = engine::Md5Hex(bytes);
    if (old != previous_.outputs.end() && old->second.md5 == md5) ++report_.unchanged;
    else ++report_.made;
    return Store(rel, std::string(kFormatVersion) + " " + md5, bytes);
}

engine::Result<OutputSet::Made> OutputSet::Store(const std::string& rel, const std::string& fingerprint, const Bytes& bytes) {
    // 0x7FFFFFFF is 2147483647, the largest std::int32_t, so the cast of the size below cannot
    // overflow.
    if (bytes.size() > 0x7FFFFFFF) return engine::Error{rel + ": larger than 2 GB, which the lists cannot give"};
    const std::string md5 = engine::Md5Hex(bytes);
    pending_[rel] = bytes;
    next_.outputs[rel] = {fingerprint, md5};
    return Made{static_cast<std::int32_t>(bytes.size()), md5};
}

// Pending bytes come first: until Commit() the disk may still hold the previous build's file under
// this name.
engine::Result<OutputSet::Bytes> OutputSet::BytesOf(const std::string& rel) const {
    auto it = pending_.find(rel);
    if (it != pending_.end()) return it->second;
    return ReadBytes(out_ / rel);
}

// The state is written last. If a write fails earlier, the old state stays, and the next build
// finds files that no longer match their recorded MD5 and makes them again.
engine::Status OutputSet::Commit(const std::function<bool(const std::string& rel)>& owned) {
    for (const auto& [rel, bytes] : pending_) {
        const fs::path path = out_ / rel;
        // Comparing sizes first saves hashing a file that must differ. A file that already holds
        // the right bytes is not touched and keeps its modification time.
        if (fs::is_regular_file(path) && fs::file_size(path) == bytes.size()) {
            auto existing = engine::Md5HexOfFile(path);
            if (existing && *existing == next_.outputs[rel].md5) continue;
        }
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (auto w = engine::WriteFileAtomically(path, bytes, 0644); !w) return w.error();
        ++report_.written;
        Say("wrote " + rel);
    }
    // Only files this builder recorded are removed, and only inside the output folder.
    for (const auto& [rel, output] : previous_.outputs) {
        if (next_.outputs.count(rel) || rel.empty() || rel.front() == '/' || rel.find("..") != std::string::npos) continue;
        if (!owned(rel)) {
            // Keeping the record lets a later build that does own this output still find and
            // remove it.
            next_.outputs[rel] = output;
            continue;
        }
        std::error_code ec;
        // remove gives false for a file that is already gone, so only real deletions are counted.
        if (fs::remove(out_ / rel, ec)) {
            ++report_.removed;
            Say("removed " + rel);
        }
    }
    const std::string state = next_.Text();
    const Bytes stateBytes(state.begin(), state.end());
    auto old = ReadBytes(out_ / kStateFile);
    // On a first build there is no old state to read, so it is written; an identical state is left
    // alone.
    if (!old || *old != stateBytes)
        if (auto w = engine::WriteFileAtomically(out_ / kStateFile, stateBytes, 0644); !w) return w.error();
    return {};
}

}  // namespace rhythm_content
