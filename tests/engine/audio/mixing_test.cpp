// The sums the mixer makes: volume and pan laws, overlapping voices, clipping.
#include <gtest/gtest.h>

#include "tests/engine/audio/audio_fixtures.h"

namespace engine {
namespace {

using test::Clip;
using test::ConstantSamples;
using test::VirtualWorld;

// Each side's gain is volume times a pan factor that falls below 1 only on the side panned away
// from: at pan -0.25 the right side gets 0.5 * 0.75 = 0.375 while the left stays at 0.5. The last
// four cases are out of range and must sound like the nearest limit, so pan 3 equals pan 1. The
// levels and factors are exact in binary, which allows comparison without a tolerance.
TEST(Mixing, VolumeIsLinearAndPanAttenuatesOnlyTheFarSide) {
    const struct {
        float volume, pan, left, right;
    } cases[] = {
        {1, 0, 0.5f, 0.5f},     {0.5f, 0, 0.25f, 0.25f}, {0, 0, 0, 0},          {1, -1, 0.5f, 0},
        {1, 1, 0, 0.5f},        {1, 0.5f, 0.25f, 0.5f},  {1, -0.25f, 0.5f, 0.375f},
        {0.5f, 0.5f, 0.125f, 0.25f},
        {2, 0, 0.5f, 0.5f},     {-1, 0, 0, 0},           {1, 3, 0, 0.5f},       {1, -3, 0.5f, 0},
    };
    for (const auto& c : cases) {
        VirtualWorld w;
        const auto sound = w.Load(Clip(ConstantSamples(64, 0.5f)));
        ASSERT_TRUE(w.player.Play(sound, w.Channel(0), {.volume = c.volume, .pan = c.pan}));
        w.Advance(64);
        EXPECT_EQ(w.sink.Left(10), c.left) << "volume " << c.volume << " pan " << c.pan;
        EXPECT_EQ(w.sink.Right(10), c.right) << "volume " << c.volume << " pan " << c.pan;
    }
}

TEST(Mixing, TenOverlappingEffectsAllSoundToTheirEnd) {
    // Effect k has level 2^-(k+2): a rendered sample, times 2^12, is the bit mask of the effects
    // sounding in that frame, so any effect cut off or started late shows up exactly.
    constexpr int kEffects = 10, kLength = 3000, kStagger = 150;
    VirtualWorld w(256);
    std::vector<NativeSound> sounds;
    // Effect 0 plays at 1/4, which times 4096 is bit 10; effect 9 plays at 2^-11, which is bit 1.
    // All ten together stay below 0.5, so clipping cannot disturb the mask.
    for (int k = 0; k < kEffects; ++k)
        sounds.push_back(w.Load(Clip(ConstantSamples(kLength, std::ldexp(1.0f, -(k + 2))))));
    for (int k = 0; k < kEffects; ++k) {
        ASSERT_TRUE(w.player.Play(sounds[static_cast<size_t>(k)], w.Channel(1 + k), {}));
        w.Advance(kStagger);
    }
    // The last effect starts at frame 1350 and ends at 4350. Rendering runs to 4500, so the loop
    // also checks 150 frames of silence after it.
    w.Advance(kLength);
    for (int64_t f = 0; f < w.sink.frames(); ++f) {
        int expected = 0;
        for (int k = 0; k < kEffects; ++k)
            if (f >= k * kStagger && f < k * kStagger + kLength) expected |= 1 << (10 - k);
        ASSERT_EQ(std::ldexp(w.sink.Left(f), 12), static_cast<float>(expected)) << "frame " << f;
    }
}

TEST(Mixing, LoudSumsAreClippedToFullScale) {
    VirtualWorld w;
    const auto sound = w.Load(Clip(ConstantSamples(64, 0.75f)));
    ASSERT_TRUE(w.player.Play(sound, w.Channel(1), {}));
    // This needs a second channel, since a play on the same one would replace the first. The sum
    // 0.75 + 0.75 = 1.5 must come out as 1.0.
    ASSERT_TRUE(w.player.Play(sound, w.Channel(2), {}));
    w.Advance(64);
    EXPECT_EQ(w.sink.Left(0), 1.0f);
}

TEST(Mixing, ReplayingOnTheSameChannelCutsTheOldSoundOff) {
    VirtualWorld w;
    const auto sound = w.Load(Clip(test::RampSamples(1000)));
    ASSERT_TRUE(w.player.Play(sound, w.Channel(2), {}));
    w.Advance(300);
    ASSERT_TRUE(w.player.Play(sound, w.Channel(2), {}));
    w.Advance(10);
    // Frame 300 is the first one rendered after the replay. An old voice still running would add
    // its own sample here, and the position below would not restart from 0.
    EXPECT_EQ(test::RampFrame(w.sink.Left(300)), 0);
    EXPECT_EQ(w.player.Position(w.Channel(2)), 10.0 / 48000);
}

}  // namespace
}  // namespace engine
