// Menu music on its sources with one-second fades, the background music, and the rules for the app
// going to the background and coming back.
#include <gtest/gtest.h>

#include "tests/stage/sound_world.h"

namespace stage {
namespace {

using test::Clip;
using test::ConstantSamples;
using test::RampSamples;
using test::SoundWorld;

// Dereferences the entry and its AS without a check, so i must be below the world's
// musicSourceCount. An entry exists even where its source got no voice.
const engine::AudioSource& Source(const SoundWorld& w, int i) {
    return *w.sound->MusicSource(i)->AS;
}

TEST(SoundMgrMenuMusic, NewSongsAlternateBetweenTwoSourcesAndAKnownSongReturnsToItsSource) {
    SoundWorld w;
    const auto a = Clip(ConstantSamples(48000, 0.1f), "A");
    const auto b = Clip(ConstantSamples(48000, 0.1f), "B");
    const auto c = Clip(ConstantSamples(48000, 0.1f), "C");
    // A null clip is refused with 1, and the current index keeps the 0 it has from creation.
    EXPECT_EQ(w.sound->SetMusicAudioClip(nullptr), 1);
    EXPECT_EQ(w.sound->CurrentMusicIndex(), 0);

    // The rows are one running sequence, each starting from the state the row before left, so they
    // can't be reordered or tried alone. A previous index of -1 means the call left no other
    // source behind.
    const struct {
        engine::SharedClip clip;
        int current, previous;
    } steps[] = {
        {a, 1, 0},   // the rotation from 0 at creation
        {b, 0, 1},   // a new song: the other source
        {b, 0, -1},  // already there: nothing changes
        {a, 1, 0},   // on source 1 already, whatever the rotation says
        {c, 0, 1},   // replaces B on source 0
        {a, 1, 0},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(w.sound->SetMusicAudioClip(s.clip), 0);
        EXPECT_EQ(w.sound->CurrentMusicIndex(), s.current) << s.clip->name();
        EXPECT_EQ(w.sound->PrevioustMusicIndex(), s.previous) << s.clip->name();
        EXPECT_EQ(w.sound->MusicSource(s.current)->name, s.clip->name());
        EXPECT_EQ(Source(w, s.current).clip(), s.clip);
        EXPECT_TRUE(Source(w, s.current).ignoreListenerPause());
        EXPECT_FALSE(Source(w, s.current).loop());
    }
}

// With one source the rotation can only give index 0, so the outcome depends on whether 0 is
// already current. If it is, the call counts as no change and the clip isn't set.
TEST(SoundMgrMenuMusic, ASingleSourceKeepsItsFirstSong) {
    SoundWorld w({.musicSourceCount = 1});
    const auto a = Clip(ConstantSamples(48000, 0.1f), "A");
    // Index 0 is current from creation and stays so: the source never gets a clip.
    w.sound->PlayMusicSound(a);
    EXPECT_EQ(w.sound->CurrentMusicIndex(), 0);
    EXPECT_EQ(w.sound->PrevioustMusicIndex(), -1);
    EXPECT_EQ(Source(w, 0).clip(), nullptr);
    EXPECT_FALSE(Source(w, 0).isPlaying());

    // After a scene change the first song lands, and then stays.
    w.sound->AllUnloadIfLoadedNativeSound();
    // The unload set the current index to -1, so index 0 now counts as a change and A is put on
    // the source.
    w.sound->PlayMusicSound(a);
    ASSERT_TRUE(Source(w, 0).isPlaying());
    w.RunFrames(30);
    // Index 0 is current again, so B isn't set. The source plays A from its start, which is why
    // its time is 0 after 30 frames of playing.
    w.sound->PlayMusicSound(Clip(ConstantSamples(48000, 0.1f), "B"));
    EXPECT_EQ(w.sound->PrevioustMusicIndex(), -1);
    EXPECT_EQ(Source(w, 0).clipName(), "A");
    EXPECT_EQ(Source(w, 0).time(), 0.0);  // restarted
}

// Every menu call has to cope with an empty source list. The 70 frames outlast a one-second fade,
// so the updates are covered too.
TEST(SoundMgrMenuMusic, NoSourcesPlayNothing) {
    SoundWorld w({.musicSourceCount = 0});
    w.sound->PlayMusicSound(Clip(ConstantSamples(48000, 0.1f), "A"));
    w.sound->FadeOutMusicSound();
    w.sound->StopMusicSound();
    w.sound->OnApplicationPause(true);
    w.sound->OnApplicationPause(false);
    w.RunFrames(70);
    for (const float s : w.sink.samples()) ASSERT_EQ(s, 0.0f);
}

TEST(SoundMgrMenuMusic, FadeInAndFadeOutAreLinearOverOneSecondOfFrames) {
    SoundWorld w;  // MusicSound 0.5
    w.sound->PlayMusicSound(Clip(ConstantSamples(48000 * 5, 0.1f), "A"));
    ASSERT_EQ(w.sound->CurrentMusicIndex(), 1);
    // Starting a song sets the full music volume. The fade takes hold with the next update, which
    // drops it to 0.5 / 60.
    EXPECT_FLOAT_EQ(Source(w, 1).volume(), 0.5f);  // until the first frame's update
    // Frames are 1/60 s, so frame 30 should read 0.25. The loop stops at 59 because 60 added float
    // deltas may land just short of one second; the two frames after it pass the end for certain.
    for (int frame = 1; frame <= 59; ++frame) {
        w.RunFrames(1);
        ASSERT_NEAR(Source(w, 1).volume(), 0.5f * frame / 60, 1e-5) << frame;
    }
    w.RunFrames(2);
    EXPECT_FLOAT_EQ(Source(w, 1).volume(), 0.5f);

    w.sound->FadeOutMusicSound();
    EXPECT_EQ(w.sound->FadeOutMusicIndex(), 1);
    // A is on source 1, so B goes to source 0 and both fades run side by side: after 15 frames A
    // is at 0.375 and B at 0.125.
    w.sound->PlayMusicSound(Clip(ConstantSamples(48000 * 5, 0.1f), "B"));
    for (int frame = 1; frame <= 59; ++frame) {
        w.RunFrames(1);
        ASSERT_NEAR(Source(w, 1).volume(), 0.5f * (60 - frame) / 60, 1e-5) << frame;
        ASSERT_NEAR(Source(w, 0).volume(), 0.5f * frame / 60, 1e-5) << frame;
        ASSERT_TRUE(Source(w, 1).isPlaying()) << frame;
    }
    w.RunFrames(2);
    EXPECT_FALSE(Source(w, 1).isPlaying());
    EXPECT_EQ(w.sound->FadeOutMusicIndex(), -1);
    EXPECT_TRUE(Source(w, 0).isPlaying());
    EXPECT_FLOAT_EQ(Source(w, 0).volume(), 0.5f);
}

// The setting is read again in each update and scaled by the progress of the fade. Frame 31 gives
// 1.0 * 31 / 60, about 0.517; a volume kept from the start would give about 0.258.
TEST(SoundMgrMenuMusic, FadesFollowTheMusicVolumeWhileTheyRun) {
    SoundWorld w;
    w.sound->PlayMusicSound(Clip(ConstantSamples(48000 * 5, 0.1f), "A"));
    w.RunFrames(30);
    w.settings.set_MusicSound(1.0f);
    w.RunFrames(1);
    EXPECT_NEAR(Source(w, 1).volume(), 31.0f / 60, 1e-5);
}

TEST(SoundMgrMenuMusic, AFadeOutEndingExactlyOnZeroStopsItsSource) {
    SoundWorld w;
    w.sound->PlayMusicSound(Clip(ConstantSamples(48000 * 5, 0.1f), "A"));
    w.sound->FadeOutMusicSound();
    // 0.25 is exact in binary, so four steps add up to exactly one second and the volume lands on
    // 0 without passing it. The end test must therefore include equality.
    for (int i = 0; i < 4; ++i) w.sound->OnUpdateMusicChange(0.25f);
    EXPECT_FALSE(Source(w, 1).isPlaying());
    EXPECT_EQ(w.sound->FadeOutMusicIndex(), -1);
}

TEST(SoundMgrMenuMusic, ASecondFadeOutStopsTheSourceStillFadingAndAnotherOfTheSameSourceDoesNothing) {
    SoundWorld w;
    w.sound->PlayMusicSound(Clip(ConstantSamples(48000 * 5, 0.1f), "A"));
    w.RunFrames(61);  // faded in
    w.sound->FadeOutMusicSound();
    w.RunFrames(30);
    w.sound->FadeOutMusicSound();  // the same source: the fade goes on
    w.RunFrames(1);
    // 31 frames of the fade are gone, leaving 29 / 60 of the volume. Had the second call restarted
    // the fade, this would read 0.5 * 59 / 60.
    EXPECT_NEAR(Source(w, 1).volume(), 0.5f * 29 / 60, 1e-5);

    w.sound->PlayMusicSound(Clip(ConstantSamples(48000 * 5, 0.1f), "B"));
    // Only one fade-out is tracked at a time. A is still fading on source 1, so it is stopped at
    // once and source 0 takes its place.
    w.sound->FadeOutMusicSound();
    EXPECT_FALSE(Source(w, 1).isPlaying());
    EXPECT_EQ(w.sound->FadeOutMusicIndex(), 0);
}

TEST(SoundMgrMenuMusic, ReplayingTheSongThatIsFadingOutKeepsIt) {
    SoundWorld w;
    const auto a = Clip(ConstantSamples(48000 * 5, 0.1f), "A");
    w.sound->PlayMusicSound(a);
    w.RunFrames(60);
    w.sound->FadeOutMusicSound();
    w.RunFrames(20);
    // Playing must cancel the fade-out of the source it returns to. Otherwise the fade would run
    // out 40 frames later and stop the song that is now current.
    w.sound->PlayMusicSound(a);  // back to source 1, where it is fading out
    ASSERT_EQ(w.sound->CurrentMusicIndex(), 1);
    EXPECT_EQ(w.sound->FadeOutMusicIndex(), -1);
    w.RunFrames(120);
    EXPECT_TRUE(Source(w, 1).isPlaying());
    EXPECT_FLOAT_EQ(Source(w, 1).volume(), 0.5f);
}

// The fade timers don't advance while musicSelect is false, so 120 frames leave the volume
// untouched. Once it is true, 61 frames are enough to finish the fade-out.
TEST(SoundMgrMenuMusic, FadesStandStillOutsideTheSongSelectScreen) {
    SoundWorld w;
    w.musicSelect = false;
    w.sound->PlayMusicSound(Clip(ConstantSamples(48000 * 5, 0.1f), "A"));
    w.sound->FadeOutMusicSound();
    w.RunFrames(120);
    EXPECT_TRUE(Source(w, 1).isPlaying());
    EXPECT_FLOAT_EQ(Source(w, 1).volume(), 0.5f);
    w.musicSelect = true;
    w.RunFrames(61);
    EXPECT_FALSE(Source(w, 1).isPlaying());
}

// B is current on source 0 while A fades out on source 1. Stopping doesn't touch the fading
// source, which is left to its fade.
TEST(SoundMgrMenuMusic, StopMusicStopsTheCurrentSourceOnly) {
    SoundWorld w;
    w.sound->PlayMusicSound(Clip(ConstantSamples(48000 * 5, 0.1f), "A"));
    w.sound->FadeOutMusicSound();
    w.sound->PlayMusicSound(Clip(ConstantSamples(48000 * 5, 0.1f), "B"));
    w.sound->StopMusicSound();
    EXPECT_FALSE(Source(w, 0).isPlaying());
    EXPECT_TRUE(Source(w, 1).isPlaying());
}

TEST(SoundMgrBgm, LoopsAtMusicVolumeFromItsStart) {
    SoundWorld w;
    w.sound->PlayBGMSound(nullptr);
    EXPECT_FALSE(w.sound->BgmSource().isPlaying());
    w.sound->PlayBGMSound(Clip(ConstantSamples(480, 1.0f), "bgm"));
    // Five times the clip's length, so the last frame is heard only if the clip loops.
    w.Advance(480 * 5);
    EXPECT_TRUE(w.sound->BgmSource().isPlaying());
    EXPECT_TRUE(w.sound->BgmSource().loop());
    EXPECT_FLOAT_EQ(w.sink.Left(480 * 5 - 1), 0.5f);
    w.sound->StopBGMSound();
    EXPECT_FALSE(w.sound->BgmSource().isPlaying());
}

TEST(SoundMgrBackground, MenuMusicResumesWhereItWasAndTheBgmFromItsStart) {
    SoundWorld w;
    w.sound->PlayMusicSound(Clip(RampSamples(48000 * 5), "A"));
    w.sound->PlayBGMSound(Clip(RampSamples(48000 * 5), "bgm"));
    w.Advance(12345);

    w.sound->OnApplicationPause(true);
    EXPECT_FALSE(Source(w, 1).isPlaying());
    EXPECT_FALSE(w.sound->BgmSource().isPlaying());
    // The saved position is in float seconds; rounding to whole frames at 48000 Hz removes the
    // float error.
    EXPECT_EQ(std::llround(w.sound->pausePlayBackTime() * 48000), 12345);
    // Time spent in the background must not count: the menu music is later expected at 12345 +
    // 100, without these 4000 frames.
    w.Advance(4000);

    w.sound->OnApplicationPause(false);
    EXPECT_TRUE(Source(w, 1).isPlaying());
    EXPECT_TRUE(w.sound->BgmSource().isPlaying());
    w.Advance(100);
    EXPECT_EQ(std::llround(Source(w, 1).time() * 48000), 12345 + 100);
    EXPECT_EQ(std::llround(w.sound->BgmSource().time() * 48000), 100);

    // A second return from the background restarts nothing.
    w.sound->OnApplicationPause(false);
    // The first return used up what the pause had remembered. Resuming again would throw the BGM
    // back to 0 and the menu music to 12345.
    w.Advance(100);
    EXPECT_EQ(std::llround(Source(w, 1).time() * 48000), 12345 + 200);
    EXPECT_EQ(std::llround(w.sound->BgmSource().time() * 48000), 200);
}

// The pause remembers separately what was playing, so a stopped menu source stays silent while the
// BGM still comes back.
TEST(SoundMgrBackground, WhatWasNotPlayingStaysStopped) {
    SoundWorld w;
    w.sound->PlayMusicSound(Clip(RampSamples(48000), "A"));
    w.sound->StopMusicSound();
    w.sound->PlayBGMSound(Clip(RampSamples(48000), "bgm"));
    w.sound->OnApplicationPause(true);
    w.sound->OnApplicationPause(false);
    EXPECT_FALSE(Source(w, 1).isPlaying());
    EXPECT_TRUE(w.sound->BgmSource().isPlaying());
}

TEST(SoundMgrBackground, NothingHappensInTheLandscapeStageOrWithoutACurrentMenuSource) {
    for (const bool landscape : {true, false}) {
        SoundWorld w;
        w.landscapeStage = landscape;
        w.sound->PlayMusicSound(Clip(RampSamples(48000), "A"));
        w.sound->PlayBGMSound(Clip(RampSamples(48000), "bgm"));
        // Unloading sets the current index to -1 but doesn't stop the menu source. With no current
        // source the pause handler leaves the BGM alone too, so both are still expected to play.
        if (!landscape) w.sound->AllUnloadIfLoadedNativeSound();  // no current menu source
        w.sound->OnApplicationPause(true);
        EXPECT_TRUE(Source(w, 1).isPlaying()) << landscape;
        EXPECT_TRUE(w.sound->BgmSource().isPlaying()) << landscape;
    }
}

TEST(SoundMgrStartUp, SourcesTakeTheVolumesOfThePlaySettings) {
    SoundWorld w;
    EXPECT_TRUE(w.sound->NativePlayer().IsInitialized());
    EXPECT_EQ(w.sound->NativePlayer().ChannelCount(), 100);
    EXPECT_EQ(w.sound->NMusicController().index, 0);
    EXPECT_FLOAT_EQ(w.sound->BgmSource().volume(), 0.5f);
    EXPECT_FLOAT_EQ(w.sound->EffectSource().volume(), 0.25f);
    EXPECT_FLOAT_EQ(Source(w, 0).volume(), 0.5f);  // the current source at creation
    // Only the current source gets the music volume at creation. Source 1 stays at 1.0 until a
    // song is started on it.
    EXPECT_FLOAT_EQ(Source(w, 1).volume(), 1.0f);
}

TEST(SoundMgrStartUp, TheStageClockComesBeforeMenuSourcesWhenVoicesRunShort) {
    // 2 × 9 voices for BGM and effects, 100 channels, then 74 voices: 8 menu sources of 9.
    SoundWorld w({.musicSourceCount = 12});
    EXPECT_TRUE(w.sound->NativePlayer().IsInitialized());
    // Eight sources take 72 of the remaining 74 voices, and the 2 left over are too few for a
    // ninth. Indices 0 to 7 are therefore valid, and 8 exists without being valid.
    EXPECT_TRUE(Source(w, 7).valid());
    EXPECT_FALSE(Source(w, 8).valid());
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(ConstantSamples(480, 0.1f)), ""));
}

// The inner scope destroys the world before the last checks. The first check also needs every
// earlier test in the process to have destroyed its own manager.
TEST(SoundMgrInstance, RegistersAtCreationAndClearsAtDestruction) {
    EXPECT_EQ(SoundMgr::Ins(), nullptr);
    {
        SoundWorld w;
        EXPECT_EQ(SoundMgr::Ins(), w.sound.get());
    }
    EXPECT_EQ(SoundMgr::Ins(), nullptr);
    EXPECT_TRUE(SoundMgr::IsDestroyed());
}

}  // namespace
}  // namespace stage
