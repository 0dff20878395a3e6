// Decoding files we write ourselves in every format the game ships, and the errors for bad input.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/audio/clip_decoder.h"
#include "tests/engine/audio/audio_fixtures.h"

namespace engine {
namespace {

// Checks decoding by round trip: a sine is generated, written to a temporary folder with
// libsndfile, decoded from its path or from bytes, and checked against what went in. Broken input
// must give an error, and the messages inspected begin with the path or label the caller passed.
// The last test skips decoding and builds clips straight from samples, to pin which shapes are
// refused and which channels are kept.
TEST(ClipDecoder, DecodesWavFlacAndOggThatWeWrote) {
    const struct {
        const char* file;
        int format, rate, channels;
        // Largest error allowed on one sample: none for float, one 16-bit step for PCM, and more
        // for Vorbis, which is lossy.
        double tolerance;
    } cases[] = {
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2, 0},
        {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 1.0 / 32768},
        {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 1.0 / 32768},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 0.05},
    };
    test::TempFolder folder;
    for (const auto& c : cases) {
        const auto samples = test::SineSamples(440, c.rate, c.channels, 0.5, 0.5f);
        const std::string path = folder.File(c.file);
        ASSERT_TRUE(test::WriteSoundFile(path, c.format, c.rate, c.channels, samples)) << c.file;
        auto clip = DecodeAudioFile(path);
        ASSERT_TRUE(clip) << clip.error().message;
        EXPECT_EQ((*clip)->name(), std::filesystem::path(c.file).stem().string());
        EXPECT_EQ((*clip)->sampleRate(), c.rate);
        EXPECT_EQ((*clip)->channels(), c.channels);
        // Fatal, because the loop below indexes the clip by the source's size. Half a second at
        // 44100 Hz is 22050 frames, mono or stereo.
        ASSERT_EQ((*clip)->frames(), static_cast<int64_t>(samples.size()) / c.channels) << c.file;
        double worst = 0;
        for (size_t i = 0; i < samples.size(); ++i)
            worst = std::max(worst, static_cast<double>(std::abs((*clip)->samples()[i] - samples[i])));
        EXPECT_LE(worst, c.tolerance) << c.file;
        EXPECT_NEAR((*clip)->lengthSeconds(), 0.5, 1e-9);
    }
}

TEST(ClipDecoder, DecodesFromBytesInMemory) {
    test::TempFolder folder;
    const std::string path = folder.File("mem.flac");
    const auto samples = test::SineSamples(220, 22050, 1, 0.2, 0.25f);
    ASSERT_TRUE(test::WriteSoundFile(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 22050, 1, samples));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* bytes = reinterpret_cast<const std::byte*>(chars.data());
    auto clip = DecodeAudioMemory({bytes, chars.size()}, "song01", "bundle song01_a");
    ASSERT_TRUE(clip) << clip.error().message;
    EXPECT_EQ((*clip)->name(), "song01");
    EXPECT_EQ((*clip)->frames(), static_cast<int64_t>(samples.size()));
}

TEST(ClipDecoder, FailuresNameTheFileAndTheDecodersReason) {
    test::TempFolder folder;
    const std::string missing = folder.File("missing.ogg");
    auto a = DecodeAudioFile(missing);
    ASSERT_FALSE(a);
    // Searching back from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(a.error().message.rfind(missing + ": ", 0), 0u) << a.error().message;
    // The 2 covers the colon and space, so some reason must follow them.
    EXPECT_GT(a.error().message.size(), missing.size() + 2);

    const std::string garbage = folder.File("garbage.wav");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the decode.
    std::ofstream(garbage) << "RIFF this is not a sound file at all";
    auto b = DecodeAudioFile(garbage);
    ASSERT_FALSE(b);
    EXPECT_EQ(b.error().message.rfind(garbage + ": ", 0), 0u) << b.error().message;

    const std::byte noise[16] = {};
    auto c = DecodeAudioMemory(noise, "x", "bundle x_a");
    ASSERT_FALSE(c);
    EXPECT_EQ(c.error().message.rfind("bundle x_a: ", 0), 0u) << c.error().message;
    EXPECT_FALSE(DecodeAudioMemory({}, "empty", "bundle empty"));
}

TEST(ClipDecoder, ClipsFromSamplesRejectWhatTheMixerCannotPlay) {
    EXPECT_FALSE(AudioClip::FromSamples("r", 0, 2, {0, 0}));
    EXPECT_FALSE(AudioClip::FromSamples("c", 48000, 0, {}));
    // Three values do not make whole stereo frames.
    EXPECT_FALSE(AudioClip::FromSamples("f", 48000, 2, {0, 0, 0}));
    // Two frames of four channels: 1 2 3 4 keeps 1 2, and 5 6 7 8 keeps 5 6.
    auto surround = AudioClip::FromSamples("s", 48000, 4, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(surround);
    EXPECT_EQ((*surround)->channels(), 2);
    EXPECT_EQ(std::vector<float>((*surround)->samples().begin(), (*surround)->samples().end()),
              (std::vector<float>{1, 2, 5, 6}));
}

}  // namespace
}  // namespace engine
