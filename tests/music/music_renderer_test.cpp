// The render chain on a short score: same bytes every time, the score's length, no clipping, the
// cache, and errors reported with their cause.
#include "tools/music/music_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "tools/music/audio_measure.h"
#include "tools/music/midi_length.h"

namespace {

using namespace rhythm_music;
namespace fs = std::filesystem;

// One silent bar, then three bars of melody, bass and drums at 120 BPM: music from 2 s to 8 s.
const std::string kShortScore = R"(X:1
T:Short
M:4/4
L:1/8
Q:1/4=120
K:C
V:1
%%MIDI program 0
z8 | C2 E2 G2 c2 | B2 G2 E2 C2 | D2 F2 A2 d2 |
V:2
%%MIDI program 33
z8 | C,4 G,,4 | E,4 C,4 | D,4 A,,4 |
V:3
%%MIDI channel 10
z8 | C,,2 ^F,,2 D,,2 ^F,,2 | C,,2 F,,2 D,,2 F,,2 | C,,2 F,,2 D,,2 ^C,2 |
)";

// A directory of its own for one test, removed with everything in it when the object goes out of
// scope.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string and not
        // a literal.
        std::string pattern = (fs::temp_directory_path() / "music-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload reports a failed removal here instead of throwing, since an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The temporary stream closes at the end of the statement, so the text is in the file before the
// caller's next step reads it.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(MusicRenderer, SameScoreGivesTheSameBytesWithTheScoresLengthAndNoClipping) {
    const RenderSettings settings;
    const auto first = RenderScore(kShortScore, settings);
    ASSERT_TRUE(first) << first.error().message;
    const auto second = RenderScore(kShortScore, settings);
    ASSERT_TRUE(second) << second.error().message;
    EXPECT_EQ(*first, *second);

    // The bytes decode (the rewritten pages keep valid checksums) to the whole score plus the tail.
    const auto pcm = DecodeAudio(*first);
    ASSERT_TRUE(pcm) << pcm.error().message;
    EXPECT_EQ(pcm->sampleRate, 44100);
    EXPECT_EQ(pcm->channels, 2);
    // Four bars of four beats at 120 BPM are 16 beats of 0.5 s, which is 8 s, and the tail comes
    // on top.
    EXPECT_NEAR(pcm->Seconds(), 8.0 + settings.tailSeconds, 0.05);
    const AudioMeasure m = Measure(*pcm);
    EXPECT_EQ(m.clippedSamples, 0);
    // Together with the next line this keeps the peak between -2 and -0.5 dB, so a render that is
    // too quiet fails as well as one that is too loud.
    EXPECT_LT(m.peakDb, -0.5);
    EXPECT_GT(m.peakDb, -2.0);
    // The silent bar stays silent and the music starts on the beat.
    EXPECT_NEAR(FirstSoundSeconds(*pcm), 2.0, 0.02);
}

TEST(MusicRenderer, EveryPageOfTheStreamCarriesOneSerialDerivedFromTheInputs) {
    RenderSettings settings;
    const auto a = RenderScore(kShortScore, settings);
    settings.sampleRate = 48000;
    const auto b = RenderScore(kShortScore, settings);
    ASSERT_TRUE(a && b);
    // Walks the stream page by page and collects the distinct serial numbers. A page is a 27-byte
    // header, a table of segment sizes whose length is in byte 26, and a body as long as the
    // sizes' sum. With two segments of 255 and 10 bytes, the next page starts 27 + 2 + 265 = 294
    // bytes on.
    auto serials = [](const std::vector<std::uint8_t>& ogg) {
        std::set<std::uint32_t> out;
        for (std::size_t at = 0; at + 27 < ogg.size();) {
            // A non-fatal check, because ASSERT macros return void and cannot be used in a lambda
            // that returns a value.
            EXPECT_EQ(std::string(ogg.begin() + static_cast<long>(at), ogg.begin() + static_cast<long>(at) + 4), "OggS");
            // The serial is stored lowest byte first. The top byte is widened to unsigned before
            // the shift, as 128 or more shifted by 24 does not fit an int.
            out.insert(ogg[at + 14] | ogg[at + 15] << 8 | ogg[at + 16] << 16 | static_cast<std::uint32_t>(ogg[at + 17]) << 24);
            std::size_t body = 0;
            for (int i = 0; i < ogg[at + 26]; ++i) body += ogg[at + 27 + i];
            at += 27 + ogg[at + 26] + body;
        }
        return out;
    };
    const auto sa = serials(*a), sb = serials(*b);
    ASSERT_EQ(sa.size(), 1u);
    ASSERT_EQ(sb.size(), 1u);
    // The two renders differ in sample rate alone, so the settings must feed the serial and not
    // just the score text.
    EXPECT_NE(*sa.begin(), *sb.begin());
    const auto pcm = DecodeAudio(*b);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->sampleRate, 48000);
}

TEST(MusicRenderer, PreviewIsAFadedExcerptOfTheRenderedMusic) {
    const RenderSettings settings;
    const auto music = RenderScore(kShortScore, settings);
    ASSERT_TRUE(music);
    // The excerpt runs from 2 s to 7 s, which lies within the 8 s of music, so its full length can
    // be expected below.
    const auto preview = PreviewOgg(*music, 2.0, 5.0, settings);
    ASSERT_TRUE(preview) << preview.error().message;
    EXPECT_EQ(*preview, *PreviewOgg(*music, 2.0, 5.0, settings));
    const auto pcm = DecodeAudio(*preview);
    ASSERT_TRUE(pcm);
    EXPECT_NEAR(pcm->Seconds(), 5.0, 0.01);
    // A last sample close to zero shows that the excerpt fades out instead of being cut off.
    EXPECT_LT(std::fabs(pcm->samples.back()), 0.01f);
    // A start at 60 s lies far beyond the end of the music and must give an error, not an empty
    // preview.
    EXPECT_FALSE(PreviewOgg(*music, 60.0, 5.0, settings));
}

TEST(MusicRenderer, CacheRendersOnlyWhatChanged) {
    TempDir temp;
    const fs::path score = temp.path() / "score.abc";
    const fs::path cache = temp.path() / "cache";
    WriteText(score, kShortScore);
    const RenderSettings settings;

    const auto first = RenderScoreCached(score, cache, settings);
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_TRUE(first->rendered);
    const auto again = RenderScoreCached(score, cache, settings);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->rendered);
    EXPECT_EQ(again->file, first->file);

    // The score is unchanged here, so a new render into another file shows that the settings are
    // part of what identifies a cache entry.
    RenderSettings quieter = settings;
    quieter.peakDb = -3;
    const auto changedSettings = RenderScoreCached(score, cache, quieter);
    ASSERT_TRUE(changedSettings);
    EXPECT_TRUE(changedSettings->rendered);
    EXPECT_NE(changedSettings->file, first->file);

    // The added comment alters no note. A new render is still expected, because the cache goes by
    // the score's text and not by how it sounds.
    WriteText(score, kShortScore + "% a comment changes the text\n");
    const auto changedScore = RenderScoreCached(score, cache, settings);
    ASSERT_TRUE(changedScore);
    EXPECT_TRUE(changedScore->rendered);
    EXPECT_NE(changedScore->file, first->file);
    // Nothing half-written is left behind.
    for (const auto& entry : fs::directory_iterator(cache)) EXPECT_EQ(entry.path().extension(), ".ogg");
}

TEST(MusicRenderer, FailuresNameTheirCause) {
    RenderSettings settings;
    // Without an X: line the text holds no tune, so the converter runs but has nothing to convert.
    const auto noTune = ScoreToMidi("T:no tune here\n", settings);
    ASSERT_FALSE(noTune);
    EXPECT_NE(noTune.error().message.find("abc2midi"), std::string::npos);

    settings.abc2midi = "/nonexistent/abc2midi";
    const auto noTool = ScoreToMidi(kShortScore, settings);
    ASSERT_FALSE(noTool);
    EXPECT_NE(noTool.error().message.find("abc2midi"), std::string::npos);

    // Settings are reset before each further case, so that only one thing is wrong at a time and
    // the error can be tied to it.
    settings = RenderSettings{};
    settings.soundFont = "/nonexistent/font.sf2";
    const auto noFont = RenderScore(kShortScore, settings);
    ASSERT_FALSE(noFont);
    EXPECT_NE(noFont.error().message.find("soundfont"), std::string::npos);

    settings = RenderSettings{};
    settings.sampleRate = 22050;
    // The sample rate does not matter to the MIDI step, which still succeeds at 22050; only the
    // synthesis that follows refuses it.
    const auto midi = ScoreToMidi(kShortScore, settings);
    ASSERT_TRUE(midi);
    EXPECT_FALSE(MidiToPcm(*midi, settings));
}

TEST(MidiSeconds, FollowsTempoChangesToTheLastNote) {
    const std::string score = "X:1\nT:Tempo\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nC D E F | G A B c | [Q:1/4=60] c B A G | F E D C |\n";
    const auto midi = ScoreToMidi(score, RenderSettings{});
    ASSERT_TRUE(midi) << midi.error().message;
    const auto seconds = MidiSeconds(*midi);
    ASSERT_TRUE(seconds);
    // Two bars at 120 BPM are 8 beats of 0.5 s, or 4 s; two bars at 60 BPM are 8 beats of 1 s.
    // Ignoring the tempo change would give 8 s.
    EXPECT_NEAR(*seconds, 4.0 + 8.0, 0.05);
    // Six bytes end in the middle of the header's length field, so the parser must give up instead
    // of reading on.
    EXPECT_FALSE(MidiSeconds({'M', 'T', 'h', 'd', 0, 0}));
}

}  // namespace
