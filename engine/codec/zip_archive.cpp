// libzip behind ZipArchive: entries are listed once at open; reads are streamed and capped.
#include "engine/codec/zip_archive.h"

#include <sys/stat.h>

#include <algorithm>

#include <zip.h>

namespace engine {
namespace {

std::string ZipErrorText(int code) {
    // The text returned by zip_error_strerror belongs to the error object, so it is copied into a
    // string before zip_error_fini releases it.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

void ZipArchive::Closer::operator()(zip* archive) const {
    // zip_discard closes the archive without trying to write anything back and reports no failure,
    // which suits a deleter that could not pass one on.
    if (archive) zip_discard(archive);
}

// Moving the vector keeps its heap buffer at the same address, so the pointer libzip was given in
// OpenBytes stays valid. bytes_ is declared before archive_, so on destruction the archive is
// closed first, while its buffer still exists; keep that order.
ZipArchive::ZipArchive(std::unique_ptr<zip, Closer> archive, std::vector<std::uint8_t> bytes, std::string sourceName)
    : bytes_(std::move(bytes)), archive_(std::move(archive)), sourceName_(std::move(sourceName)) {}
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

Result<ZipArchive> ZipArchive::Open(const std::filesystem::path& path) {
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) return Error{path.string() + ": not a readable zip archive: " + ZipErrorText(code)};
    // The handle gets its owner before List runs, so a failed listing also closes the archive.
    ZipArchive result(std::unique_ptr<zip, Closer>(archive), {}, path.string());
    if (auto listed = result.List(); !listed) return listed.error();
    return result;
}

Result<ZipArchive> ZipArchive::OpenBytes(std::span<const std::uint8_t> bytes, std::string sourceName) {
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: it stays the vector's, and must live unchanged
    // for as long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(copy.data(), copy.size(), 0, &error);
    if (!source) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Error{sourceName + ": " + text};
    }
    zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        // libzip takes over the source only when the open succeeds; after a failure it is still
        // ours to free.
        zip_source_free(source);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Error{sourceName + ": not a readable zip archive: " + text};
    }
    zip_error_fini(&error);
    ZipArchive result(std::unique_ptr<zip, Closer>(archive), std::move(copy), std::move(sourceName));
    if (auto listed = result.List(); !listed) return listed.error();
    return result;
}

Status ZipArchive::List() {
    const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
    if (count < 0) return Error{sourceName_ + ": cannot count entries"};
    entries_.reserve(static_cast<std::size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return Error{sourceName_ + ": entry " + std::to_string(i) + " cannot be read"};
        ZipEntry entry;
        entry.index = index;
        entry.name = stat.name;
        // libzip marks in `valid` which fields it filled in; a size it does not know is recorded
        // as 0, so 0 does not prove that an entry is empty.
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
        entry.directory = !entry.name.empty() && entry.name.back() == '/';
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // For entries made on Unix the upper 16 bits of the attributes hold the file mode:
        // 0xA1FF0000 shifted right by 16 gives 0xA1FF, octal 120777, which is a link. Other
        // systems use these bits differently, so their entries keep symlink false.
        if (zip_file_get_external_attributes(archive_.get(), index, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX)
            entry.symlink = S_ISLNK(attributes >> 16);
        entries_.push_back(std::move(entry));
    }
    return {};
}

Result<std::uint64_t> ZipArchive::StreamInto(const ZipEntry& entry, std::uint64_t maxBytes,
                                               void (*sink)(void*, const std::uint8_t*, std::size_t),
                                               void* context) const {
    const std::string where = sourceName_ + ": entry " + entry.name;
    zip_file_t* file = zip_fopen_index(archive_.get(), entry.index, 0);
    if (!file) return Error{where + ": cannot open: " + zip_strerror(archive_.get())};
    std::uint8_t buffer[64 * 1024];
    std::uint64_t total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            // The message belongs to the open entry, so it is copied before zip_fclose.
            std::string text = zip_file_strerror(file);
            zip_fclose(file);
            return Error{where + ": " + text};
        }
        if (got == 0) break;
        total += static_cast<std::uint64_t>(got);
        // Checked before the piece is handed on, so the sink gets at most maxBytes in total; an
        // entry of exactly maxBytes passes. Pieces delivered before a failure are not taken back,
        // so the caller must drop what it has collected.
        if (total > maxBytes) {
            zip_fclose(file);
            return Error{where + ": larger than the limit of " + std::to_string(maxBytes) + " bytes"};
        }
        sink(context, buffer, static_cast<std::size_t>(got));
    }
    zip_fclose(file);
    return total;
}

Result<std::vector<std::uint8_t>> ZipArchive::Read(const ZipEntry& entry, std::uint64_t maxBytes) const {
    std::vector<std::uint8_t> bytes;
    // The claimed size is only a hint for the first allocation, held to maxBytes and to 1 MiB: an
    // entry claiming 5 GB reserves 1048576 bytes, and the vector grows further only as real data
    // arrives.
    bytes.reserve(static_cast<std::size_t>(std::min(entry.size, std::min<std::uint64_t>(maxBytes, 1u << 20))));
    auto streamed = Stream(entry, maxBytes, [&](const std::uint8_t* data, std::size_t size) { bytes.insert(bytes.end(), data, data + size); });
    if (!streamed) return streamed.error();
    return bytes;
}

}  // namespace engine
