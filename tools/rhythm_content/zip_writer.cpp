// libzip writes into a memory source that is kept open after the archive is closed, then read back.
#include "tools/rhythm_content/zip_writer.h"

#include <zip.h>

namespace rhythm_content {
namespace {

// 1980-01-01 00:00, the earliest time a zip entry can carry.
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

std::string ZipErrorText(zip_error_t* error) { return zip_error_strerror(error); }

}  // namespace

engine::Result<std::vector<std::uint8_t>> WriteZip(const std::vector<ZipInput>& entries) {
    // libzip writes no file at all for an archive without entries; the empty archive is the end record
    // alone (e.g. the expansion archive of sources without common bundles).
    if (entries.empty()) {
        std::vector<std::uint8_t> end(22, 0);
        end[0] = 'P', end[1] = 'K', end[2] = 5, end[3] = 6;
        return end;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!memory) return engine::Error{"zip writer: " + ZipErrorText(&error)};
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(memory);
        return engine::Error{"zip writer: " + ZipErrorText(&error)};
    }
    zip_source_keep(memory);
    auto fail = [&](const std::string& what) -> engine::Result<std::vector<std::uint8_t>> {
        const std::string text = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(memory);
        return engine::Error{"zip writer: " + what + ": " + text};
    };
    for (const auto& entry : entries) {
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (!data) return fail(entry.name);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            return fail(entry.name);
        }
        const auto i = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, i, entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9) != 0 ||
            zip_file_set_dostime(archive, i, kDosTime, kDosDate, 0) != 0 ||
            zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0)
            return fail(entry.name);
    }
    if (zip_close(archive) != 0) return fail("closing");

    std::vector<std::uint8_t> bytes;
    if (zip_source_open(memory) != 0) {
        zip_source_free(memory);
        return engine::Error{"zip writer: reading back the archive"};
    }
    std::uint8_t buffer[1 << 16];
    while (true) {
        const zip_int64_t n = zip_source_read(memory, buffer, sizeof buffer);
        if (n < 0) {
            zip_source_close(memory);
            zip_source_free(memory);
            return engine::Error{"zip writer: reading back the archive"};
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    zip_source_close(memory);
    zip_source_free(memory);
    return bytes;
}

}  // namespace rhythm_content
