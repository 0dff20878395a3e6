// The render chain, its cache key and the preview cutter.
#include "tools/music/music_renderer.h"

#include <fluidsynth.h>
#include <openssl/evp.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <system_error>

namespace rhythm_music {
namespace {

namespace fs = std::filesystem;

// Changes whenever the chain would make different bytes from the same inputs.
constexpr const char* kRendererVersion = "rhythm-music 1";

// Incremental SHA-256 over OpenSSL's EVP interface. Feed it with Add, then call Hex once, because
// finalising ends the digest and the context takes no more data.
class Sha256 {
public:
    Sha256() : ctx_(EVP_MD_CTX_new(), EVP_MD_CTX_free) { EVP_DigestInit_ex(ctx_.get(), EVP_sha256(), nullptr); }
    void Add(const void* data, std::size_t size) { EVP_DigestUpdate(ctx_.get(), data, size); }
    // Hashes the length before the characters, so that neighbouring texts cannot run together:
    // "ab" then "c" gives a different digest from "a" then "bc".
    void Add(const std::string& text) {
        const std::uint64_t n = text.size();
        Add(&n, sizeof n);
        Add(text.data(), text.size());
    }
    std::string Hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_DigestFinal_ex(ctx_.get(), digest, &size);
        std::string out;
        // Two hex digits and the terminating zero that snprintf writes.
        char buf[3];
        for (unsigned int i = 0; i < size; ++i) {
            std::snprintf(buf, sizeof buf, "%02x", digest[i]);
            out += buf;
        }
        return out;
    }

private:
    // The deleter is a plain function pointer, so it has to be passed in the constructor along
    // with the context.
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx_;
};

// The soundfont's size and content hash, remembered per path, size and modification time.
engine::Result<std::string> SoundFontIdentity(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return engine::Error{"music renderer: no soundfont at " + path.string()};
    const auto time = fs::last_write_time(path, ec).time_since_epoch().count();
    // The memo key holds size and modification time besides the path, so a soundfont replaced
    // during the process is hashed again.
    const std::string memo = path.string() + "|" + std::to_string(size) + "|" + std::to_string(time);
    static std::mutex mutex;
    static std::map<std::string, std::string> known;
    // Held while the file is hashed too, so a second thread asking for the same font waits and
    // then finds the finished entry.
    std::lock_guard lock(mutex);
    if (auto it = known.find(memo); it != known.end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Error{"music renderer: cannot read the soundfont " + path.string()};
    Sha256 hash;
    std::vector<char> buffer(1 << 20);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and sets the stream's fail state, which ends the
        // loop; gcount gives the bytes it did deliver, so the tail is hashed as well.
        hash.Add(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    const std::string id = std::to_string(size) + ":" + hash.Hex();
    known[memo] = id;
    return id;
}

// Takes the first eight hex digits, which are exactly 32 bits: a key starting "0000002a" gives
// serial 42. The key must begin with hex digits, since stoul throws when it finds none.
std::uint32_t SerialFromKey(const std::string& key) {
    return static_cast<std::uint32_t>(std::stoul(key.substr(0, 8), nullptr, 16));
}

// Runs the stages in order and stops at the first error. The key comes from the caller, which has
// already computed it, and supplies only the stream serial here. Normalising has to come before
// encoding, as it works on the raw samples.
engine::Result<std::vector<std::uint8_t>> RenderWithKey(const std::string& abcText, const RenderSettings& settings,
                                                        const std::string& key) {
    auto midi = ScoreToMidi(abcText, settings);
    if (!midi) return midi.error();
    auto pcm = MidiToPcm(*midi, settings);
    if (!pcm) return pcm.error();
    NormalisePeak(*pcm, settings.peakDb);
    return EncodeOggVorbis(*pcm, settings.vorbisQuality, SerialFromKey(key));
}

}  // namespace

void NormalisePeak(Pcm& pcm, double peakDb) {
    float peak = 0;
    for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
    // Silent or empty input has no peak to scale from, and the division below would be by zero.
    if (peak <= 0) return;
    // Decibels to a linear factor: -1 dB is about 0.891, so a measured peak of 0.5 gives a gain of
    // about 1.78.
    const auto gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : pcm.samples) s *= gain;
}

engine::Result<std::string> RenderKey(const std::string& abcText, const RenderSettings& settings) {
    auto font = SoundFontIdentity(settings.soundFont);
    if (!font) return font.error();
    std::ostringstream parameters;
    // Seventeen significant digits tell any two doubles apart; with the stream's default of six,
    // settings that differ slightly would share a key.
    parameters.precision(17);
    // The bars keep neighbouring numbers apart. The FluidSynth and libsndfile versions are
    // included, so upgrading either library gives new keys. A new setting that affects the sound
    // must be added here, or old cache entries would still match.
    parameters << kRendererVersion << "|" << settings.sampleRate << "|" << settings.synthGain << "|" << settings.reverb
               << "|" << settings.tailSeconds << "|" << settings.peakDb << "|" << settings.vorbisQuality << "|"
               << fluid_version_str() << "|" << sf_version_string();
    Sha256 hash;
    hash.Add(abcText);
    hash.Add(parameters.str());
    hash.Add(*font);
    return hash.Hex();
}

engine::Result<std::vector<std::uint8_t>> RenderScore(const std::string& abcText, const RenderSettings& settings) {
    auto key = RenderKey(abcText, settings);
    if (!key) return key.error();
    return RenderWithKey(abcText, settings, *key);
}

engine::Result<CachedRender> RenderScoreCached(const fs::path& score, const fs::path& cacheDir,
                                               const RenderSettings& settings) {
    auto bytes = ReadFileBytes(score);
    if (!bytes) return bytes.error();
    // Only the text enters the key, not the path, so two score files with equal contents share one
    // cache entry.
    const std::string text(bytes->begin(), bytes->end());
    auto key = RenderKey(text, settings);
    if (!key) return key.error();
    CachedRender out;
    out.file = cacheDir / (*key + ".ogg");
    std::error_code ec;
    // A hit returns with `rendered` still false and without running any stage of the chain.
    if (fs::is_regular_file(out.file, ec)) return out;
    auto ogg = RenderWithKey(text, settings, *key);
    if (!ogg) return engine::Error{score.string() + ": " + ogg.error().message};
    // The error code is not looked at here: if the directory is missing afterwards, the write
    // below fails and reports it.
    fs::create_directories(cacheDir, ec);
    // Written under a temporary name and renamed, so that an interrupted build never leaves half a file.
    const fs::path partial = out.file.string() + ".partial";
    if (auto s = WriteFileBytes(partial, *ogg); !s) return s.error();
    // The partial file lies in the same directory as its target, so the rename stays within one
    // file system.
    fs::rename(partial, out.file, ec);
    if (ec) return engine::Error{"music cache: cannot store " + out.file.string() + ": " + ec.message()};
    out.rendered = true;
    return out;
}

Pcm CutPreview(const Pcm& pcm, double startSeconds, double lengthSeconds, double fadeInSeconds,
               double fadeOutSeconds) {
    Pcm out;
    out.sampleRate = pcm.sampleRate;
    out.channels = pcm.channels;
    const std::size_t total = pcm.Frames();
    // Clamped to the end of the music, so a late start gives an empty excerpt and `total - first`
    // below cannot wrap around.
    const std::size_t first = std::min(total, static_cast<std::size_t>(std::max(0.0, startSeconds) * pcm.sampleRate));
    const std::size_t count = std::min(total - first, static_cast<std::size_t>(std::max(0.0, lengthSeconds) * pcm.sampleRate));
    // Ramp lengths in frames. The lower bound of one prevents a division by zero and makes a fade
    // of zero seconds mean full gain from the first frame.
    const double fadeIn = std::max(1.0, fadeInSeconds * pcm.sampleRate);
    const double fadeOut = std::max(1.0, fadeOutSeconds * pcm.sampleRate);
    const auto channels = static_cast<std::size_t>(pcm.channels);
    out.samples.resize(count * channels);
    for (std::size_t i = 0; i < count; ++i) {
        // The lowest of full gain and the two ramps wins. With a fade-in of 22050 frames, frame 0
        // gets 1/22050 and frame 22049 reaches 1; the last frame gets 1/fadeOut. An excerpt too
        // short for both ramps never reaches full gain.
        const double g = std::min({1.0, (static_cast<double>(i) + 1) / fadeIn, static_cast<double>(count - i) / fadeOut});
        for (std::size_t c = 0; c < channels; ++c)
            out.samples[i * channels + c] = static_cast<float>(pcm.samples[(first + i) * channels + c] * g);
    }
    return out;
}

engine::Result<std::vector<std::uint8_t>> PreviewOgg(const std::vector<std::uint8_t>& music, double startSeconds,
                                                     double lengthSeconds, const RenderSettings& settings) {
    auto pcm = DecodeAudio(music);
    if (!pcm) return pcm.error();
    // Only the start has to lie inside the music; a length that runs past the end is shortened by
    // CutPreview.
    if (startSeconds < 0 || lengthSeconds <= 0 || startSeconds >= pcm->Seconds())
        return engine::Error{"preview: the excerpt lies outside the music"};
    Sha256 hash;
    hash.Add(music.data(), music.size());
    // The excerpt's position goes into the hash, so that two clips cut from the same music get
    // different serials.
    hash.Add(std::to_string(startSeconds) + "|" + std::to_string(lengthSeconds));
    return EncodeOggVorbis(CutPreview(*pcm, startSeconds, lengthSeconds, 0.5, 2.0), settings.vorbisQuality,
                           SerialFromKey(hash.Hex()));
}

engine::Result<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Error{path.string() + ": cannot be read"};
    // Stream buffer iterators copy the raw bytes without skipping whitespace. An empty file is a
    // success with an empty vector.
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

engine::Status WriteFileBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, so that an error while flushing counts too. A failed open also
    // leaves the stream in a failed state, so the one check covers opening, writing and closing.
    out.close();
    if (!out) return engine::Error{path.string() + ": cannot be written"};
    return {};
}

}  // namespace rhythm_music
