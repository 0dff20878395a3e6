// Feeds arbitrary bytes to the zip listing, the name checks and capped reads of the first entries.
#include <cstddef>
#include <cstdint>

#include "engine/codec/zip_archive.h"
#include "engine/codec/zip_extract.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto archive = engine::ZipArchive::OpenBytes(std::span(data, size), "fuzz");
    if (!archive) return 0;
    int read = 0;
    for (const auto& entry : archive->Entries()) {
        (void)engine::UnsafeZipEntryName(entry.name);
        if (read++ < 4) (void)archive->Read(entry, 1u << 20);
    }
    return 0;
}
