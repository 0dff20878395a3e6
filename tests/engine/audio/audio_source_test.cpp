// Engine audio sources on the shared mixer under virtual time.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "tests/engine/audio/audio_fixtures.h"

namespace engine {
namespace {

using test::Clip;
using test::ConstantSamples;
using test::RampFrame;
using test::RampSamples;

// The base class is constructed first, so the mixer is open and the native player initialised
// before the source asks for its voices. The source is also destroyed before them.
struct SourceWorld : test::VirtualWorld {
    AudioSource source{*system};
};

TEST(AudioSource, PlaysItsClipFromTheStartWithItsVolumeAndStops) {
    SourceWorld w;
    EXPECT_TRUE(w.source.valid());
    EXPECT_EQ(w.source.clipName(), "");
    w.source.Play();  // no clip: nothing
    EXPECT_FALSE(w.source.isPlaying());

    w.source.set_clip(Clip(RampSamples(4800), "menu"));
    EXPECT_EQ(w.source.clipName(), "menu");
    w.source.set_volume(0.5f);
    w.source.Play();
    EXPECT_TRUE(w.source.isPlaying());
    // The sink counts rendered frames from 0, so this fills 0 to 999. The last one holds ramp
    // frame 999 at half volume.
    w.Advance(1000);
    EXPECT_EQ(w.source.time(), 1000.0 / 48000);
    EXPECT_EQ(w.sink.Left(999), static_cast<float>(999 * test::kRampStep * 0.5));

    // 0.05 s * 48000 = frame 2400, heard from sink frame 1000 on. Doubling the sample undoes the
    // volume of 0.5 before the ramp is read back.
    w.source.set_time(0.05);
    w.Advance(10);
    EXPECT_EQ(RampFrame(w.sink.Left(1000) * 2), 2400);
    w.source.Stop();
    // Renders frames 1010 to 1019, so the sample at 1015 comes from after the stop.
    w.Advance(10);
    EXPECT_FALSE(w.source.isPlaying());
    EXPECT_EQ(w.sink.Left(1015), 0.0f);

    // Play always starts over, whatever the position was.
    w.source.Play();
    // Ramp frame 0 is itself 0, the same as silence. The time of one frame is what shows that
    // playback began again at the start.
    w.Advance(1);
    EXPECT_EQ(w.sink.Left(1020), 0.0f);
    EXPECT_EQ(w.source.time(), 1.0 / 48000);
}

TEST(AudioSource, VolumeChangesApplyToWhatIsPlaying) {
    SourceWorld w;
    w.source.set_clip(Clip(ConstantSamples(48000, 0.5f)));
    w.source.Play();
    // The one-shot's own scale multiplies with the source's volume: 0.25 * 0.5 = 0.125 at full
    // volume, then 0.0625 once the volume is halved. The values are exact in float, so they can be
    // compared for equality.
    w.source.PlayOneShot(Clip(ConstantSamples(48000, 0.25f)), 0.5f);
    w.Advance(256);
    EXPECT_EQ(w.sink.Left(0), 0.5f + 0.125f);
    w.source.set_volume(0.5f);
    w.Advance(256);
    EXPECT_EQ(w.sink.Left(256), 0.25f + 0.0625f);
}

TEST(AudioSource, LoopingClipKeepsPlayingAndStopsLoopingWhenAsked) {
    SourceWorld w;
    w.source.set_clip(Clip(RampSamples(500), "bgm"));
    w.source.set_loop(true);
    w.source.Play();
    // 1200 frames of a 500-frame clip are two full passes and 200 frames of a third.
    w.Advance(1200);
    EXPECT_TRUE(w.source.isPlaying());
    EXPECT_EQ(w.source.time(), 200.0 / 48000);
    // Ending the loop lets the current pass finish: the third one runs up to sink frame 1499, the
    // clip's frame 499, and silence follows from 1500.
    w.source.set_loop(false);
    w.Advance(1000);
    EXPECT_FALSE(w.source.isPlaying());
    EXPECT_EQ(RampFrame(w.sink.Left(1499)), 499);
    EXPECT_EQ(w.sink.Left(1500), 0.0f);
}

TEST(AudioSource, OneShotsOverlapEachOtherAndTheClip) {
    SourceWorld w;
    const auto click = Clip(ConstantSamples(300, 0.125f), "click");
    // The three clicks cover frames 0-299, 100-399 and 200-499. The level therefore steps from one
    // click to two, three and back to two at frame 350, when the first has ended.
    w.source.PlayOneShot(click);
    w.Advance(100);
    w.source.PlayOneShot(click);
    w.Advance(100);
    w.source.PlayOneShot(click);
    w.Advance(400);
    EXPECT_EQ(w.sink.Left(50), 0.125f);
    EXPECT_EQ(w.sink.Left(150), 0.25f);
    EXPECT_EQ(w.sink.Left(250), 0.375f);
    EXPECT_EQ(w.sink.Left(350), 0.25f);
    EXPECT_EQ(w.sink.Left(550), 0.0f);
    EXPECT_FALSE(w.source.isPlaying());  // one-shots are not the source's clip

    // More one-shots than voices: the oldest gives way, nothing fails.
    for (int i = 0; i < AudioSource::kOneShotVoices + 3; ++i) w.source.PlayOneShot(click, 0.01f);
    // Stop ends one-shots too: these clicks last 300 frames, yet the output is silent within the
    // next 10.
    w.source.Stop();
    w.Advance(10);
    EXPECT_EQ(w.sink.Left(w.sink.frames() - 1), 0.0f);
}

TEST(AudioSource, DelayedPlayWaitsTheDelayInFrames) {
    SourceWorld w;
    w.source.set_clip(Clip(RampSamples(4800), "count"));
    w.source.set_loop(true);
    // The delay is 0.01 * 48000 = 480 frames. The clip's frame 0 lands on sink frame 480, so 481
    // reads ramp frame 1, and after 1000 frames the position is 520. The source counts as playing
    // while it waits.
    w.source.PlayDelayed(0.01);
    EXPECT_TRUE(w.source.isPlaying());
    w.Advance(1000);
    EXPECT_EQ(w.sink.Left(479), 0.0f);
    EXPECT_EQ(RampFrame(w.sink.Left(481)), 1);
    EXPECT_EQ(w.source.time(), 520.0 / 48000);
    EXPECT_TRUE(w.source.isPlaying());
}

TEST(AudioSource, ChangingTheClipStopsTheOldOne) {
    SourceWorld w;
    w.source.set_clip(Clip(ConstantSamples(48000, 0.5f), "a"));
    w.source.Play();
    w.Advance(10);
    // A new clip doesn't take over the playback: the source falls silent until Play is called
    // again.
    w.source.set_clip(Clip(ConstantSamples(48000, 0.25f), "b"));
    w.Advance(10);
    EXPECT_FALSE(w.source.isPlaying());
    EXPECT_EQ(w.sink.Left(15), 0.0f);
    EXPECT_EQ(w.source.clipName(), "b");
}

TEST(AudioSource, SourcesShareTheMixerUntilItHasNoVoicesLeft) {
    // The native player takes 100 voices, and a source needs one for its clip plus its one-shot
    // voices. That leaves room for exactly two sources, so the third finds none.
    auto system = AudioSystem::OpenVirtual(AudioSettings{.voiceCount = 100 + 2 * (1 + AudioSource::kOneShotVoices)});
    NativeAudioPlayer player(*system);
    ASSERT_TRUE(player.Initialize(100));
    AudioSource a(*system), b(*system), c(*system);
    EXPECT_TRUE(a.valid());
    EXPECT_TRUE(b.valid());
    EXPECT_FALSE(c.valid());
    c.set_clip(Clip(ConstantSamples(10, 0.5f)));
    c.Play();  // silent, harmless
    EXPECT_FALSE(c.isPlaying());
}

}  // namespace
}  // namespace engine
