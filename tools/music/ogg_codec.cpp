// Ogg Vorbis through libsndfile, in memory. libsndfile gives each new Ogg stream a random serial
// number, so after encoding every page gets the caller's serial and its checksum is computed again.
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "tools/music/music_renderer.h"

namespace rhythm_music {
namespace {

// A byte buffer as a libsndfile virtual file.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    // Stays between 0 and bytes.size(): Seek clamps it, Read stops at the end and Write grows the
    // buffer first. The memcpy calls rely on this.
    sf_count_t position = 0;
};

sf_count_t GetLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }
// Any `whence` other than SEEK_CUR and SEEK_END counts from the start. In a 100-byte buffer,
// offset -10 from the end lands on 90, and offset 10 from the end is held at 100.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? f->position : whence == SEEK_END ? GetLength(user) : 0;
    f->position = std::clamp<sf_count_t>(base + offset, 0, GetLength(user));
    return f->position;
}
sf_count_t Read(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // Near the end fewer bytes than asked for are returned, and 0 at the end, which is how the
    // reader learns that the data is finished.
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, GetLength(user) - f->position));
    if (n > 0) std::memcpy(ptr, f->bytes.data() + f->position, static_cast<std::size_t>(n));
    f->position += n;
    return n;
}
// Overwrites in place and grows the buffer only as far as needed: 20 bytes written at position 90
// of a 100-byte buffer make it 110 bytes long.
sf_count_t Write(const void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const auto end = static_cast<std::size_t>(f->position + count);
    if (end > f->bytes.size()) f->bytes.resize(end);
    std::memcpy(f->bytes.data() + f->position, ptr, static_cast<std::size_t>(count));
    f->position += count;
    return count;
}
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// The order is fixed by the SF_VIRTUAL_IO structure: length, seek, read, write, tell.
SF_VIRTUAL_IO VirtualIo() { return SF_VIRTUAL_IO{GetLength, Seek, Read, Write, Tell}; }

// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, MSB first, initial value 0, no final xor.
std::uint32_t OggCrc(const std::uint8_t* data, std::size_t size) {
    // Built once, on the first call. Entry i is what byte i leaves after eight shifts through the
    // polynomial; for i = 1 the set bit reaches the top after seven shifts, so the eighth gives
    // 0x04C11DB7 itself.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    // The top byte of the running value, combined with the next data byte, picks the table entry,
    // which handles eight bits at once.
    for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

// Lowest byte first whatever the host's byte order, as Ogg stores its header numbers: 0x12345678
// becomes 78 56 34 12.
void PutLe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Gives every page of a single-stream Ogg file the serial `serial` and a fresh checksum.
engine::Status RewriteSerial(std::vector<std::uint8_t>& ogg, std::uint32_t serial) {
    std::size_t at = 0;
    while (at < ogg.size()) {
        // A page header has 27 fixed bytes. The size is tested first, so that neither the
        // comparison nor the read of byte 26 runs past the buffer.
        if (ogg.size() - at < 27 || std::memcmp(ogg.data() + at, "OggS", 4) != 0)
            return engine::Error{"ogg: the encoder wrote a page the renderer cannot read"};
        const std::size_t segments = ogg[at + 26];
        if (ogg.size() - at < 27 + segments) return engine::Error{"ogg: truncated page header"};
        std::size_t body = 0;
        // The segment table after the fixed header lists the segment lengths, and their sum is the
        // body length. Two segments of 255 and 10 bytes give a body of 265 and a page of 27 + 2 +
        // 265 = 294 bytes.
        for (std::size_t i = 0; i < segments; ++i) body += ogg[at + 27 + i];
        const std::size_t size = 27 + segments + body;
        if (ogg.size() - at < size) return engine::Error{"ogg: truncated page"};
        // The checksum covers the whole page, header included, so the serial must be in place
        // first and the checksum field must be zero while the sum is computed.
        PutLe32(&ogg[at + 14], serial);
        PutLe32(&ogg[at + 22], 0);
        PutLe32(&ogg[at + 22], OggCrc(ogg.data() + at, size));
        at += size;
    }
    return {};
}

}  // namespace

engine::Result<std::vector<std::uint8_t>> EncodeOggVorbis(const Pcm& pcm, double quality, std::uint32_t serial) {
    MemoryFile file;
    SF_VIRTUAL_IO io = VirtualIo();
    SF_INFO info{};
    info.samplerate = pcm.sampleRate;
    info.channels = pcm.channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sf) return engine::Error{std::string("ogg: cannot start the encoder: ") + sf_strerror(nullptr)};
    // A variable of its own, because sf_command takes the setting by address. It has to be sent
    // before the first samples are written.
    double q = std::clamp(quality, 0.0, 1.0);
    sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof q);
    // In blocks: the Vorbis analysis of libsndfile's writer fails on very large single writes.
    const auto frames = static_cast<sf_count_t>(pcm.Frames());
    constexpr sf_count_t kBlock = 4096;
    sf_count_t written = 0;
    while (written < frames) {
        const sf_count_t n = std::min(kBlock, frames - written);
        // `written` counts frames while the samples are interleaved, hence the factor for the
        // channels. 10000 frames go out as blocks of 4096, 4096 and 1808.
        const sf_count_t done = sf_writef_float(sf, pcm.samples.data() + written * pcm.channels, n);
        written += done;
        if (done != n) break;
    }
    // Closing flushes the last pages through Write into `file`, so the bytes are complete only
    // after this call and the serials can be rewritten only then. It also comes before the error
    // return, so the handle is released either way.
    sf_close(sf);
    if (written != frames) return engine::Error{"ogg: the encoder took only part of the samples"};
    if (auto s = RewriteSerial(file.bytes, serial); !s) return s.error();
    // `file.bytes` is a member, not a whole local variable, so without the move it would be
    // copied.
    return std::move(file.bytes);
}

engine::Result<Pcm> DecodeAudio(const std::vector<std::uint8_t>& bytes) {
    // The callbacks work on a MemoryFile that owns its bytes, so the input is copied and the
    // caller's vector stays untouched.
    MemoryFile file{bytes, 0};
    SF_VIRTUAL_IO io = VirtualIo();
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf) return engine::Error{std::string("audio: cannot be decoded: ") + sf_strerror(nullptr)};
    Pcm pcm;
    pcm.sampleRate = info.samplerate;
    pcm.channels = info.channels;
    pcm.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t got = sf_readf_float(sf, pcm.samples.data(), info.frames);
    sf_close(sf);
    // The buffer was sized from the frame count in the header; cut it to what was really decoded,
    // so that no silent frames remain at the end.
    pcm.samples.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(info.channels));
    return pcm;
}

engine::Result<Pcm> DecodeAudioFile(const std::filesystem::path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return bytes.error();
    auto pcm = DecodeAudio(*bytes);
    // DecodeAudio does not know the path, so it is added here; errors from ReadFileBytes already
    // carry it.
    if (!pcm) return engine::Error{path.string() + ": " + pcm.error().message};
    return pcm;
}

}  // namespace rhythm_music
