// Decoding with libsndfile. Frames are read in blocks until the end of the stream instead of trusting
// the frame count in the header, which compressed formats only estimate.
#include "engine/audio/clip_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

// A decoded clip longer than this is refused rather than exhausting memory (about 100 minutes of
// 48 kHz stereo float).
constexpr size_t kMaxSamples = size_t{1} << 29;

// Pulls the open stream through one reusable block into a single interleaved vector, then hands
// that to the clip. It returns early on errors without closing `file`, so closing stays with the
// caller.
Result<std::shared_ptr<AudioClip>> ReadAll(SNDFILE* file, const SF_INFO& info, std::string name,
                                                const std::string& source) {
    if (info.channels <= 0) return Error{source + ": no audio channels"};
    if (info.samplerate <= 0) return Error{source + ": no sample rate"};
    const size_t channels = static_cast<size_t>(info.channels);
    std::vector<float> samples;
    // The header's count serves only as a reservation hint: when it is missing or over the limit
    // the vector simply grows as blocks arrive.
    if (info.frames > 0 && static_cast<uint64_t>(info.frames) * channels <= kMaxSamples)
        samples.reserve(static_cast<size_t>(info.frames) * channels);
    constexpr sf_count_t kBlock = 4096;
    std::vector<float> block(static_cast<size_t>(kBlock) * channels);
    for (;;) {
        const sf_count_t got = sf_readf_float(file, block.data(), kBlock);
        if (got <= 0) break;
        // Checked before the insert, so the vector never grows beyond the limit, whatever length
        // the header claimed.
        if (samples.size() + static_cast<size_t>(got) * channels > kMaxSamples)
            return Error{source + ": decoded audio is too long"};
        // Only the frames actually read are kept, because a short block leaves old data behind
        // them. 10000 stereo frames arrive as 4096, 4096 and 1808, and the last block adds 3616
        // samples.
        samples.insert(samples.end(), block.begin(), block.begin() + static_cast<ptrdiff_t>(got * info.channels));
    }
    // The loop ends the same way at the end of the stream and on a decoding failure; only the
    // error state tells them apart.
    if (sf_error(file) != SF_ERR_NO_ERROR) return Error{source + ": " + sf_strerror(file)};
    return AudioClip::FromSamples(std::move(name), info.samplerate, info.channels, std::move(samples));
}

// libsndfile's virtual I/O over a byte span.
struct MemoryReader {
    std::span<const std::byte> bytes;
    sf_count_t at = 0;

    static sf_count_t Length(void* self) { return static_cast<sf_count_t>(Of(self).bytes.size()); }
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        MemoryReader& r = Of(self);
        sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? r.at : Length(self);
        // Keeps `at` within 0..Length, which Read relies on when it subtracts. In a span of 1000
        // bytes, seeking 20 past the end lands on 1000.
        r.at = std::clamp<sf_count_t>(base + offset, 0, Length(self));
        return r.at;
    }
    static sf_count_t Read(void* out, sf_count_t count, void* self) {
        MemoryReader& r = Of(self);
        // With 100 bytes left, a request for 4096 copies 100; at the end it returns 0.
        const sf_count_t n = std::clamp<sf_count_t>(count, 0, Length(self) - r.at);
        if (n > 0) std::memcpy(out, r.bytes.data() + r.at, static_cast<size_t>(n));
        r.at += n;
        return n;
    }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* self) { return Of(self).at; }
    static MemoryReader& Of(void* self) { return *static_cast<MemoryReader*>(self); }
};

}  // namespace

Result<std::shared_ptr<AudioClip>> DecodeAudioFile(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // Without a handle, libsndfile reports the last failed open through a null argument.
    if (!file) return Error{path + ": " + sf_strerror(nullptr)};
    auto result = ReadAll(file, info, std::filesystem::path(path).stem().string(), path);
    sf_close(file);
    return result;
}

Result<std::shared_ptr<AudioClip>> DecodeAudioMemory(std::span<const std::byte> bytes, std::string name,
                                                          const std::string& source) {
    // The reader refers to the caller's bytes without copying them, and libsndfile keeps its
    // address, so both must last until sf_close.
    MemoryReader reader{bytes};
    SF_VIRTUAL_IO io{&MemoryReader::Length, &MemoryReader::Seek, &MemoryReader::Read, &MemoryReader::Write,
                     &MemoryReader::Tell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!file) return Error{source + ": " + sf_strerror(nullptr)};
    auto result = ReadAll(file, info, std::move(name), source);
    sf_close(file);
    return result;
}

}  // namespace engine
