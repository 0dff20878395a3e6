// The native player's position under virtual time, checked against exact frame counts and against
// the frames that were actually rendered.
#include <gtest/gtest.h>

#include "tests/engine/audio/audio_fixtures.h"

namespace engine {
namespace {

using test::Clip;
using test::RampFrame;
using test::RampSamples;
using test::VirtualWorld;

// Exact comparison works because a whole frame count is divided once, so the result is the double
// nearest the true quotient. That is also why literals such as 0.05 for 2400 frames can be
// compared with EXPECT_EQ.
constexpr double Seconds(int64_t frames) { return static_cast<double>(frames) / 48000; }

TEST(NativePlayerClock, PositionCountsRenderedFramesAtEveryBufferSize) {
    // For a 256-frame buffer the first two steps end exactly on an edge, the third fills one whole
    // buffer and the fourth runs one frame past the next edge. The steps add up to 6586 frames,
    // well inside the clip, so its end plays no part.
    const int64_t steps[] = {1, 255, 256, 257, 1000, 4800, 17};
    for (int bufferFrames : {64, 256, 480, 1024}) {
        VirtualWorld w(bufferFrames);
        const auto sound = w.Load(Clip(RampSamples(48000)));
        ASSERT_TRUE(w.player.Play(sound, w.Channel(0), {}));
        int64_t total = 0;
        for (int64_t step : steps) {
            w.Advance(step);
            total += step;
            EXPECT_EQ(w.player.Position(w.Channel(0)), Seconds(total)) << "buffer " << bufferFrames;
        }
        // What was heard is what the position says: rendered frame k is clip frame k.
        ASSERT_EQ(w.sink.frames(), total);
        for (int64_t k = 0; k < total; ++k) ASSERT_EQ(RampFrame(w.sink.Left(k)), k) << "buffer " << bufferFrames;
    }
}

TEST(NativePlayerClock, PlayWithOffsetStartsAtTheOffsetFrame) {
    VirtualWorld w;
    const auto sound = w.Load(Clip(RampSamples(48000)));
    ASSERT_TRUE(w.player.Play(sound, w.Channel(3), {.offsetSeconds = 0.25f}));
    EXPECT_EQ(w.player.Position(w.Channel(3)), 0.25);  // answered before the mixer has seen it
    w.Advance(1000);
    // 0.25 s * 48000 = frame 12000, and it must be the very first frame rendered, with nothing
    // from the clip's start before it.
    EXPECT_EQ(RampFrame(w.sink.Left(0)), 12000);
    EXPECT_EQ(w.player.Position(w.Channel(3)), Seconds(12000 + 1000));
}

TEST(NativePlayerClock, SeekRightAfterPlaySoundsFromTheTargetInTheFirstBuffer) {
    VirtualWorld w;
    const auto sound = w.Load(Clip(RampSamples(96000)));
    ASSERT_TRUE(w.player.Play(sound, w.Channel(0), {}));
    // No audio is rendered between the play and the seek, so the first buffer must open at 1.5 *
    // 48000 = 72000 and not with a burst from frame 0.
    ASSERT_TRUE(w.player.SetPosition(w.Channel(0), 1.5));
    EXPECT_EQ(w.player.Position(w.Channel(0)), 1.5);
    w.Advance(256);
    EXPECT_EQ(RampFrame(w.sink.Left(0)), 72000);
    EXPECT_EQ(w.player.Position(w.Channel(0)), Seconds(72000 + 256));
}

TEST(NativePlayerClock, PauseAndResumeContinueAtTheSavedSample) {
    // Pausing is what the stage does: save the position, stop; resuming plays and seeks back.
    VirtualWorld w;
    const auto sound = w.Load(Clip(RampSamples(48000)));
    const auto music = w.Channel(0);
    ASSERT_TRUE(w.player.Play(sound, music, {}));
    // 10007 is prime, so the pause cannot fall on a multiple of any buffer size.
    w.Advance(10007);
    const double saved = w.player.Position(music);
    ASSERT_TRUE(w.player.Stop(music));
    w.Advance(3000);
    EXPECT_EQ(w.player.Position(music), saved);
    EXPECT_FALSE(w.player.IsPlaying(music));
    for (int64_t k = 10007; k < 13007; ++k) ASSERT_EQ(w.sink.Left(k), 0.0f);

    ASSERT_TRUE(w.player.Play(sound, music, {}));
    // The saved position is in seconds and has to convert back to exactly frame 10007; losing one
    // frame on the way would repeat a sample and fail the check below.
    ASSERT_TRUE(w.player.SetPosition(music, saved));
    w.Advance(500);
    // The output holds 10007 frames of music and 3000 of silence, so the resumed sound begins at
    // output frame 13007. After 500 frames the last one heard is 10506, and the position names the
    // next, 10507.
    EXPECT_EQ(RampFrame(w.sink.Left(13007)), 10007);
    EXPECT_EQ(RampFrame(w.sink.Left(13506)), 10506);
    EXPECT_EQ(w.player.Position(music), Seconds(10507));
}

TEST(NativePlayerClock, PositionReachesAndStaysAtTheLengthAfterTheEnd) {
    VirtualWorld w(256);
    const auto sound = w.Load(Clip(RampSamples(1000)));
    EXPECT_EQ(sound.lengthSeconds, Seconds(1000));
    const auto ch = w.Channel(0);
    ASSERT_TRUE(w.player.Play(sound, ch, {}));
    // One frame short of the end the channel must still be playing; the single frame after it
    // completes the clip, in the middle of a 256-frame buffer.
    w.Advance(999);
    EXPECT_LT(w.player.Position(ch), sound.lengthSeconds);
    EXPECT_TRUE(w.player.IsPlaying(ch));
    w.Advance(1);
    EXPECT_EQ(w.player.Position(ch), sound.lengthSeconds);
    w.Advance(5000);
    EXPECT_EQ(w.player.Position(ch), sound.lengthSeconds);
    EXPECT_FALSE(w.player.IsPlaying(ch));
    EXPECT_EQ(w.sink.Left(1000), 0.0f);

    // Seeking past the end ends the play at the length, never beyond.
    ASSERT_TRUE(w.player.Play(sound, ch, {}));
    // 10 s would be frame 480000 of a 1000-frame clip. The clamped position is checked twice: as
    // answered straight after the request, and again once the mixer has rendered.
    ASSERT_TRUE(w.player.SetPosition(ch, 10.0));
    EXPECT_EQ(w.player.Position(ch), sound.lengthSeconds);
    w.Advance(256);
    EXPECT_EQ(w.player.Position(ch), sound.lengthSeconds);
    EXPECT_FALSE(w.player.IsPlaying(ch));
}

TEST(NativePlayerClock, PositionStaysReadableAfterStopAndUnload) {
    VirtualWorld w;
    const auto sound = w.Load(Clip(RampSamples(48000)));
    const auto ch = w.Channel(0);
    ASSERT_TRUE(w.player.Play(sound, ch, {}));
    w.Advance(2400);
    ASSERT_TRUE(w.player.Stop(ch));
    w.Advance(256);
    EXPECT_EQ(w.player.Position(ch), 0.05);
    // The position must outlive the sound it was measured on, so it cannot depend on the clip
    // still being loaded.
    ASSERT_TRUE(w.player.Unload(sound));
    w.Advance(256);
    EXPECT_EQ(w.player.Position(ch), 0.05);

    // Unloading a sound that is playing stops it where it is.
    const auto other = w.Load(Clip(RampSamples(48000)));
    ASSERT_TRUE(w.player.Play(other, ch, {}));
    w.Advance(480);
    // There is no Stop first: the unload itself has to silence the voice before the next frame is
    // rendered. The position stays at 480 / 48000 = 0.01, and the last 480 output frames must all
    // be zero.
    ASSERT_TRUE(w.player.Unload(other));
    w.Advance(480);
    EXPECT_EQ(w.player.Position(ch), 0.01);
    EXPECT_FALSE(w.player.IsPlaying(ch));
    for (int64_t k = w.sink.frames() - 480; k < w.sink.frames(); ++k) ASSERT_EQ(w.sink.Left(k), 0.0f);
}

TEST(NativePlayerClock, LoopingWrapsThePositionAndTheSound) {
    VirtualWorld w;
    const auto sound = w.Load(Clip(RampSamples(1000)));
    const auto ch = w.Channel(5);
    ASSERT_TRUE(w.player.Play(sound, ch, {.offsetSeconds = static_cast<float>(Seconds(900)), .loop = true}));
    // Starting at 900, the sound wraps at output frames 100, 1100 and 2100. The position is 3500 %
    // 1000 = 500, one past the last frame heard, 499.
    w.Advance(2600);
    EXPECT_EQ(w.player.Position(ch), Seconds((900 + 2600) % 1000));
    EXPECT_TRUE(w.player.IsPlaying(ch));
    EXPECT_EQ(RampFrame(w.sink.Left(99)), 999);
    EXPECT_EQ(RampFrame(w.sink.Left(100)), 0);
    EXPECT_EQ(RampFrame(w.sink.Left(2599)), 499);
}

}  // namespace
}  // namespace engine
