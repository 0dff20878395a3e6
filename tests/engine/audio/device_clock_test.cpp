// The clock of a real device and the positions it gives, driven by callbacks at times the test
// chooses: 240-frame buffers last exactly 5 ms, so every expected frame is exact.
#include <gtest/gtest.h>

#include "engine/audio/audio_output.h"
#include "engine/audio/detail/device_clock.h"
#include "tests/engine/audio/audio_fixtures.h"

namespace engine {
namespace {

constexpr int kBuffer = 240;          // 5 ms
constexpr int64_t kMs = 1'000'000;    // ns
constexpr double kFramesPerMs = 48;

TEST(DeviceClock, HeardFrameIsMixedMinusLatencyAndNeverRunsBackwards) {
    detail::DeviceClock clock(kBuffer);
    EXPECT_EQ(clock.HeardFrame(0), -kBuffer);
    // Callbacks on time, late, early and bunched up, as real devices deliver them.
    const int64_t callbacksMs[] = {0, 5, 10, 17, 19, 25, 30, 31, 32, 45};
    double last = -kBuffer;
    int64_t mixed = 0;
    for (size_t k = 0; k < std::size(callbacksMs); ++k) {
        const int64_t at = callbacksMs[k] * kMs;
        // Just before the callback the clock has not passed the previous buffer's end.
        EXPECT_LE(clock.HeardFrame(at), static_cast<double>(mixed - kBuffer));
        clock.OnCallback(at, kBuffer);
        // At the callback it is exactly where the new buffer's first frame will be heard from.
        EXPECT_EQ(clock.HeardFrame(at), static_cast<double>(mixed - kBuffer)) << k;
        mixed += kBuffer;
        EXPECT_EQ(clock.MixedFrames(), mixed);
        const int64_t until = k + 1 < std::size(callbacksMs) ? callbacksMs[k + 1] * kMs : at + 20 * kMs;
        for (int64_t t = at; t < until; t += kMs / 4) {
            const double heard = clock.HeardFrame(t);
            ASSERT_GE(heard, last) << "at " << t;
            ASSERT_LE(heard, static_cast<double>(mixed - kBuffer));
            last = heard;
        }
    }
    // Between callbacks it follows real time.
    EXPECT_EQ(clock.HeardFrame(45 * kMs + 2 * kMs), static_cast<double>(mixed - 2 * kBuffer) + 2 * kFramesPerMs);
}

TEST(DeviceClock, StaysOnTheMixedCountWhenTheDeviceRunsSlowerThanTheSteadyClock) {
    // A device whose crystal runs 1 % slow: callbacks every 5.05 ms of steady time. Interpolation
    // alone would drift; the anchors keep the clock on the frames actually mixed.
    detail::DeviceClock clock(kBuffer);
    int64_t mixed = 0;
    for (int64_t k = 0; k < 2000; ++k) {
        const int64_t at = k * 5'050'000;
        clock.OnCallback(at, kBuffer);
        EXPECT_EQ(clock.HeardFrame(at), static_cast<double>(mixed - kBuffer));
        mixed += kBuffer;
    }
}

// A device that calls back only when the test says, at the time the test says.
class SteppedDevice final : public AudioOutput {
public:
    SteppedDevice(AudioRenderer& mixer, int latency) : mixer_(mixer), clock_(latency), buffer_(kBuffer * 2) {}
    void Callback(int64_t atNs) {
        now = atNs;
        mixer_.Render(buffer_.data(), kBuffer);
        clock_.OnCallback(atNs, kBuffer);
        rendered.insert(rendered.end(), buffer_.begin(), buffer_.end());
    }
    int BufferFrames() const override { return kBuffer; }
    int64_t MixedFrames() const override { return clock_.MixedFrames(); }
    int64_t LatencyFrames() const override { return clock_.LatencyFrames(); }
    double HeardFrame() const override { return clock_.HeardFrame(now); }

    int64_t now = 0;
    std::vector<float> rendered;

private:
    AudioRenderer& mixer_;
    detail::DeviceClock clock_;
    std::vector<float> buffer_;
};

struct DeviceWorld {
    DeviceWorld() {
        system = AudioSystem::OpenWith(AudioSettings{.bufferFrames = kBuffer}, [&](AudioRenderer& mixer, auto&) {
            auto d = std::make_unique<SteppedDevice>(mixer, kBuffer);
            device = d.get();
            return d;
        });
        player.emplace(*system);
        EXPECT_TRUE(player->Initialize());
    }
    double PositionFramesAt(int64_t ns, NativeChannel ch) {
        device->now = ns;
        return player->Position(ch) * 48000;
    }
    SteppedDevice* device = nullptr;
    std::unique_ptr<AudioSystem> system;
    std::optional<NativeAudioPlayer> player;
};

TEST(DeviceClock, ThePositionIsTheFrameBeingHeard) {
    DeviceWorld w;
    const auto sound = *w.player->Load(*test::Clip(test::RampSamples(48000)));
    const auto ch = *w.player->GetChannel(0);
    ASSERT_TRUE(w.player->Play(sound, ch, {}));
    w.device->Callback(0);  // frames 0..239 mixed, heard from 5 ms on
    EXPECT_EQ(w.PositionFramesAt(0, ch), 0);
    EXPECT_EQ(w.PositionFramesAt(4 * kMs, ch), 0);
    w.device->Callback(5 * kMs);
    EXPECT_EQ(w.PositionFramesAt(5 * kMs, ch), 0);
    EXPECT_EQ(w.PositionFramesAt(7 * kMs, ch), 2 * kFramesPerMs);
    EXPECT_EQ(w.PositionFramesAt(12 * kMs, ch), kBuffer);  // held at the last mixed frame heard so far
    w.device->Callback(12 * kMs);                          // a late callback
    EXPECT_EQ(w.PositionFramesAt(12 * kMs, ch), kBuffer);
    EXPECT_EQ(w.PositionFramesAt(13 * kMs, ch), kBuffer + kFramesPerMs);

    // A seek answers at once, holds until the new frames reach the ear, then runs from the target.
    ASSERT_TRUE(w.player->SetPosition(ch, 0.5));
    EXPECT_EQ(w.PositionFramesAt(14 * kMs, ch), 24000);
    w.device->Callback(17 * kMs);
    EXPECT_EQ(w.PositionFramesAt(18 * kMs, ch), 24000);
    w.device->Callback(22 * kMs);
    EXPECT_EQ(w.PositionFramesAt(23 * kMs, ch), 24000 + kFramesPerMs);
    EXPECT_EQ(test::RampFrame(w.device->rendered[3 * kBuffer * 2]), 24000);

    // After a stop the position runs out to the last frame mixed and stays there.
    ASSERT_TRUE(w.player->Stop(ch));
    w.device->Callback(27 * kMs);
    EXPECT_EQ(w.PositionFramesAt(27 * kMs, ch), 24000 + kBuffer);
    EXPECT_EQ(w.PositionFramesAt(40 * kMs, ch), 24000 + 2 * kBuffer);
    w.device->Callback(40 * kMs);
    EXPECT_EQ(w.PositionFramesAt(60 * kMs, ch), 24000 + 2 * kBuffer);
}

TEST(DeviceClock, AClipThatEndedReadsItsLengthOnceItsEndIsHeard) {
    DeviceWorld w;
    const auto sound = *w.player->Load(*test::Clip(test::RampSamples(300)));
    const auto ch = *w.player->GetChannel(0);
    ASSERT_TRUE(w.player->Play(sound, ch, {}));
    w.device->Callback(0);
    w.device->Callback(5 * kMs);  // the clip ends 60 frames into this buffer
    EXPECT_FALSE(w.player->IsPlaying(ch));
    w.device->Callback(10 * kMs);
    EXPECT_EQ(w.PositionFramesAt(10 * kMs, ch), kBuffer);
    EXPECT_EQ(w.PositionFramesAt(10 * kMs + 1'250'000, ch), 300);  // 60 frames later
    EXPECT_EQ(w.PositionFramesAt(14 * kMs, ch), 300);
    for (int k = 3; k < 6; ++k) w.device->Callback(k * 5 * kMs);
    EXPECT_EQ(w.PositionFramesAt(100 * kMs, ch), 300);
    EXPECT_EQ(w.player->Position(ch), sound.lengthSeconds);
}

}  // namespace
}  // namespace engine
