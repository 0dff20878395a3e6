// The stage music on native channel 0: start, clock, pause and resume, end, and a clip that is missing.
#include <gtest/gtest.h>

#include "tests/stage/sound_world.h"

namespace stage {
namespace {

using test::Clip;
using test::ConstantSamples;
using test::RampFrame;
using test::RampSamples;
using test::SoundWorld;

TEST(SoundMgrStageMusic, PlaysOnChannelZeroFromTheStartAtMusicVolume) {
    SoundWorld w;
    w.clips.clips["S001"] = Clip(ConstantSamples(48000, 0.5f), "S001_music");
    ASSERT_TRUE(w.sound->PlayMMusicSound(nullptr, "S001"));
    EXPECT_EQ(w.sound->NMusicSource().name, "S001_music");  // the clip's name, not the song's
    EXPECT_TRUE(w.Playing(0));
    EXPECT_EQ(w.sound->NMusicTime(), 0.0f);

    w.Advance(1000);
    EXPECT_EQ(w.MusicFrame(), 1000);
    EXPECT_FLOAT_EQ(w.sink.Left(0), 0.5f * 0.5f);  // MusicSound 0.5
    for (int c = 1; c <= 10; ++c) EXPECT_FALSE(w.Playing(c)) << c;
}

TEST(SoundMgrStageMusic, ClockIsTheRawChannelPositionFrameByFrame) {
    // Rendered in odd step sizes: each read is exactly the frames heard, with nothing added.
    SoundWorld w({}, {.bufferFrames = 128});
    w.settings.set_MusicSound(1.0f);  // the ramp heard as it is
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(RampSamples(48000 * 2)), ""));
    int64_t heard = 0;
    for (const int64_t step : {1, 47, 48, 127, 128, 129, 800, 801, 4096}) {
        w.Advance(step);
        heard += step;
        EXPECT_EQ(w.sound->NMusicTime(), static_cast<float>(static_cast<double>(heard) / 48000)) << heard;
    }
    EXPECT_EQ(RampFrame(w.sink.Left(heard - 1)), heard - 1);  // the frame heard is the clip frame read
}

TEST(SoundMgrStageMusic, PauseAndUnpauseResumeAtTheSavedFrame) {
    SoundWorld w;
    w.settings.set_MusicSound(1.0f);  // the ramp heard as it is
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(RampSamples(48000 * 3)), ""));
    w.Advance(72007);
    w.sound->PauseNMusic();
    EXPECT_TRUE(w.sound->isPauseNMusic());
    EXPECT_FALSE(w.Playing(0));
    w.Advance(5000);
    // A second pause keeps the first one's position.
    w.sound->PauseNMusic();
    EXPECT_EQ(std::llround(w.sound->pausePlayBackTime() * 48000), 72007);

    w.sink.Clear();
    ASSERT_TRUE(w.sound->UnPauseNMusic());
    EXPECT_FALSE(w.sound->isPauseNMusic());
    EXPECT_EQ(w.sound->pausePlayBackTime(), 0.0f);
    w.Advance(256);
    // The first frame heard after the resume is the saved one: nothing from the clip's start.
    EXPECT_EQ(RampFrame(w.sink.Left(0)), 72007);
    EXPECT_EQ(w.MusicFrame(), 72007 + 256);

    // Not paused: nothing happens.
    ASSERT_TRUE(w.sound->UnPauseNMusic());
    w.Advance(256);
    EXPECT_EQ(w.MusicFrame(), 72007 + 512);
}

TEST(SoundMgrStageMusic, ResumePlaysAtTheVolumeOfThatMoment) {
    SoundWorld w;
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(ConstantSamples(48000, 1.0f)), ""));
    w.Advance(256);
    EXPECT_FLOAT_EQ(w.sink.Left(0), 0.5f);
    w.sound->PauseNMusic();
    w.settings.set_MusicSound(0.75f);
    ASSERT_TRUE(w.sound->UnPauseNMusic());
    w.sink.Clear();
    w.Advance(256);
    EXPECT_FLOAT_EQ(w.sink.Left(0), 0.75f);
}

TEST(SoundMgrStageMusic, EndsAtTheLengthOfTheClipButNotWhilePaused) {
    SoundWorld w;
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(ConstantSamples(4800, 0.1f)), ""));
    EXPECT_FLOAT_EQ(w.sound->GetNMusicLength(), 0.1f);
    w.Advance(4799);
    EXPECT_FALSE(w.sound->IsNMusicEnd());
    w.Advance(1);
    EXPECT_TRUE(w.sound->IsNMusicEnd());
    w.Advance(10000);
    EXPECT_TRUE(w.sound->IsNMusicEnd());
    EXPECT_EQ(w.MusicFrame(), 4800);

    // Paused with the saved position at the end: still not the end.
    w.sound->PauseNMusic();
    EXPECT_GE(w.sound->pausePlayBackTime(), w.sound->GetNMusicLength());
    EXPECT_FALSE(w.sound->IsNMusicEnd());
}

TEST(SoundMgrStageMusic, StopKeepsTheMusicLoadedAndThePauseFlagAsItWas) {
    SoundWorld w;
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(ConstantSamples(48000, 0.1f)), ""));
    w.Advance(480);
    w.sound->StopNMusicSound();
    w.Advance(480);
    EXPECT_FALSE(w.Playing(0));
    EXPECT_TRUE(w.sound->NMusicSource().loaded());
    EXPECT_FALSE(w.sound->isPauseNMusic());
    EXPECT_EQ(w.MusicFrame(), 480);
    EXPECT_FALSE(w.sound->IsNMusicEnd());
}

TEST(SoundMgrStageMusic, WithoutStageMusicTheTimeBarReadsNoEndAndNoLength) {
    SoundWorld w;
    EXPECT_FALSE(w.sound->IsNMusicEnd());
    EXPECT_EQ(w.sound->GetNMusicLength(), 0.0f);
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(ConstantSamples(480, 0.1f)), ""));
    w.Advance(1000);
    ASSERT_TRUE(w.sound->IsNMusicEnd());
    w.sound->AllUnloadIfLoadedNativeSound();
    EXPECT_FALSE(w.sound->IsNMusicEnd());
    EXPECT_EQ(w.sound->GetNMusicLength(), 0.0f);
}

TEST(SoundMgrStageMusic, MissingStageMusicIsReportedAndLeavesNothingLoaded) {
    SoundWorld w;
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(ConstantSamples(48000, 0.1f), "old"), ""));
    w.Advance(480);

    const auto status = w.sound->PlayMMusicSound(nullptr, "S404");
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().message.find("S404"), std::string::npos) << status.error().message;
    EXPECT_EQ(w.clips.loads, 1);
    EXPECT_FALSE(w.sound->NMusicSource().loaded());
    EXPECT_EQ(w.sound->NMusicSource().name, "");
    EXPECT_FALSE(w.Playing(0));  // the old music stopped
    EXPECT_FALSE(w.sound->IsNMusicEnd());
    EXPECT_FALSE(w.log.lines.empty());

    // Neither a clip nor a name, and no clip source at all: errors as well.
    EXPECT_FALSE(w.sound->PlayMMusicSound(nullptr, ""));
    engine::MemoryAudioSink sink;
    auto system = engine::AudioSystem::OpenVirtual({}, &sink);
    SoundMgr alone(*system, w.settings, nullptr);
    EXPECT_FALSE(alone.PlayMMusicSound(nullptr, "S001"));
}

TEST(SoundMgrStageMusic, GivenClipWinsOverTheNameAndReplacesTheLoadedMusic) {
    SoundWorld w;
    w.clips.clips["S001"] = Clip(ConstantSamples(48000, 0.1f), "from bundle");
    ASSERT_TRUE(w.sound->PlayMMusicSound(nullptr, "S001"));
    const auto first = w.sound->NMusicSource().Pointer;
    w.Advance(4800);
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(ConstantSamples(9600, 0.1f), "calibration"), "S001"));
    EXPECT_EQ(w.clips.loads, 1);
    EXPECT_EQ(w.sound->NMusicSource().name, "calibration");
    EXPECT_NE(w.sound->NMusicSource().Pointer.id, first.id);
    EXPECT_FLOAT_EQ(w.sound->GetNMusicLength(), 0.2f);
    EXPECT_EQ(w.sound->NMusicTime(), 0.0f);  // from the beginning again
}

TEST(SoundMgrStageMusic, PlayAfterAPauseStartsAfresh) {
    SoundWorld w;
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(RampSamples(48000)), ""));
    w.Advance(4800);
    w.sound->PauseNMusic();
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(RampSamples(48000)), ""));
    EXPECT_FALSE(w.sound->isPauseNMusic());
    w.Advance(100);
    EXPECT_EQ(w.MusicFrame(), 100);
}

TEST(SoundMgrStageMusic, SetClipUnloadsAndResumeLoadsItAgainAtTheSavedFrame) {
    // The stage's way back from the background: the music is handed over again while paused.
    SoundWorld w;
    w.settings.set_MusicSound(1.0f);  // the ramp heard as it is
    EXPECT_EQ(w.sound->SetNMusicAudioClip(nullptr), 1);
    const auto music = Clip(RampSamples(48000 * 2), "S001");
    ASSERT_TRUE(w.sound->PlayMMusicSound(music, ""));
    w.Advance(30001);
    w.sound->PauseNMusic();

    EXPECT_EQ(w.sound->SetNMusicAudioClip(music), 0);
    EXPECT_FALSE(w.sound->NMusicSource().loaded());
    EXPECT_EQ(w.sound->NMusicSource().name, "S001");
    EXPECT_TRUE(w.sound->isPauseNMusic());

    w.sink.Clear();
    ASSERT_TRUE(w.sound->UnPauseNMusic());
    EXPECT_TRUE(w.sound->NMusicSource().loaded());
    w.Advance(256);
    EXPECT_EQ(RampFrame(w.sink.Left(0)), 30001);
}

TEST(SoundMgrStageMusic, ResumeWithNoMusicAtAllIsAnErrorAndEndsThePause) {
    SoundWorld w;
    w.sound->PauseNMusic();  // a pause while the stage still loads
    EXPECT_TRUE(w.sound->isPauseNMusic());
    EXPECT_FALSE(w.sound->IsNMusicEnd());
    EXPECT_FALSE(w.sound->UnPauseNMusic());
    EXPECT_TRUE(w.log.Has("!!! UnPauseNMusic : CurrentMusicSource == null"));
    EXPECT_FALSE(w.sound->isPauseNMusic());
    EXPECT_FALSE(w.Playing(0));
}

TEST(SoundMgrStageMusic, SettingTheTimeMovesChannelZero) {
    SoundWorld w;
    w.settings.set_MusicSound(1.0f);  // the ramp heard as it is
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(RampSamples(48000)), ""));
    w.sound->set_NMusicTime(0.5f);
    w.Advance(256);
    EXPECT_EQ(RampFrame(w.sink.Left(0)), 24000);
    EXPECT_EQ(w.MusicFrame(), 24000 + 256);
}

}  // namespace
}  // namespace stage
