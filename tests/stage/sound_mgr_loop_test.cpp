// The sound manager in the frame loop under virtual time: the stage clock read in each fixed step is
// that step's time since the music started, and the menu fades follow the frames.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/loop_audio_clock.h"
#include "tests/stage/sound_world.h"
#include "tests/support/stepped_world.h"

namespace stage {
namespace {

using test::Clip;
using test::ConstantSamples;
using test::SoundWorld;

TEST(SoundMgrInTheLoop, StageClockInEachFixedStepIsTheTimeSinceTheMusicStarted) {
    SoundWorld w;
    ::test::SteppedWorld loop;
    engine::LoopAudioClock clock(loop.loop(), *w.system->virtualOutput());
    w.clips.clips["S001"] = Clip(ConstantSamples(48000 * 2, 0.1f), "S001");

    // The stage starts its music in a frame, as when the loading screen has gone.
    double startedAt = -1;
    int steps = 0;
    loop.onFrame = [&](const engine::Clocks& c) {
        w.sound->Update(static_cast<float>(c.delta));
        if (c.frame == 10) {
            ASSERT_TRUE(w.sound->PlayMMusicSound(nullptr, "S001"));
            startedAt = c.time;
        }
    };
    loop.onFixedStep = [&](const engine::Clocks& c) {
        if (startedAt < 0 || w.sound->IsNMusicEnd()) return;
        ++steps;
        const double since = c.fixed_time - startedAt;
        ASSERT_EQ(w.sound->NMusicTime(), static_cast<float>(std::round(since * 48000) / 48000))
            << c.fixed_step;
    };
    while (!w.sound->IsNMusicEnd() && loop.clocks().frame < 1000) loop.Frame();

    EXPECT_TRUE(w.sound->IsNMusicEnd());
    EXPECT_EQ(w.sound->NMusicTime(), 2.0f);
    EXPECT_EQ(steps, 2000);  // one reading per millisecond of music
}

TEST(SoundMgrInTheLoop, MenuFadeInTakesOneSecondOfFrames) {
    SoundWorld w;
    ::test::SteppedWorld loop;
    engine::LoopAudioClock clock(loop.loop(), *w.system->virtualOutput());
    loop.onFrame = [&](const engine::Clocks& c) { w.sound->Update(static_cast<float>(c.delta)); };
    w.sound->PlayMusicSound(Clip(ConstantSamples(48000 * 3, 1.0f), "A"));
    const auto& source = *w.sound->MusicSource(1)->AS;
    for (int i = 0; i < 30; ++i) loop.Frame();
    EXPECT_NEAR(source.volume(), 0.25f, 1e-5);  // half of MusicSound 0.5, half a second in
    // What is heard follows: the last frame rendered carries the volume set one frame earlier.
    EXPECT_NEAR(w.sink.Left(w.sink.frames() - 1), 0.5f * 29 / 60, 1e-5);
    for (int i = 0; i < 31; ++i) loop.Frame();
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
}

}  // namespace
}  // namespace stage
