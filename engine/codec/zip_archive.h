// A zip archive opened for reading through libzip, from a file or from bytes: list the entries, read
// one into memory (with a size cap, whatever the archive claims).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/result.h"

struct zip;

namespace engine {

struct ZipEntry {
    std::uint64_t index = 0;
    std::string name;
    std::uint64_t size = 0;  // as the archive claims
    std::uint64_t compressedSize = 0;
    bool directory = false;  // the name ends with '/'
    bool symlink = false;    // made on a Unix system with a link mode
};

class ZipArchive {
public:
    static Result<ZipArchive> Open(const std::filesystem::path& path);
    // Copies the bytes; `sourceName` names them in messages.
    static Result<ZipArchive> OpenBytes(std::span<const std::uint8_t> bytes, std::string sourceName);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    const std::vector<ZipEntry>& Entries() const { return entries_; }
    const std::string& sourceName() const { return sourceName_; }

    // The entry's bytes; fails when they would pass `maxBytes` or do not decompress.
    Result<std::vector<std::uint8_t>> Read(const ZipEntry& entry, std::uint64_t maxBytes) const;
    // Streams the entry into `sink` in pieces; stops with a failure after `maxBytes`.
    template <class Sink>
    Result<std::uint64_t> Stream(const ZipEntry& entry, std::uint64_t maxBytes, Sink&& sink) const;

private:
    struct Closer {
        void operator()(zip* archive) const;
    };
    ZipArchive(std::unique_ptr<zip, Closer> archive, std::vector<std::uint8_t> bytes, std::string sourceName);
    Status List();
    Result<std::uint64_t> StreamInto(const ZipEntry& entry, std::uint64_t maxBytes,
                                       void (*sink)(void*, const std::uint8_t*, std::size_t), void* context) const;

    std::vector<std::uint8_t> bytes_;  // the buffer libzip reads, for OpenBytes
    std::unique_ptr<zip, Closer> archive_;
    std::string sourceName_;
    std::vector<ZipEntry> entries_;
};

template <class Sink>
Result<std::uint64_t> ZipArchive::Stream(const ZipEntry& entry, std::uint64_t maxBytes, Sink&& sink) const {
    auto call = [](void* context, const std::uint8_t* data, std::size_t size) { (*static_cast<Sink*>(context))(data, size); };
    return StreamInto(entry, maxBytes, call, &sink);
}

}  // namespace engine
