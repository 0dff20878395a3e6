// Sound effects: native effects rotating over channels 1–10 from a cache by clip name, and the
// interface effect source.
#include <gtest/gtest.h>

#include <string>

#include "tests/stage/sound_world.h"

namespace stage {
namespace {

using test::Clip;
using test::ConstantSamples;
using test::SoundWorld;

// The one channel that has just been asked to play (position 0) while the others have moved on.
int StartedChannel(const SoundWorld& w) {
    int found = -1;
    for (int c = 0; c < SoundMgr::kNativeChannelCount; ++c) {
        if (w.Playing(c) && w.Position(c) == 0) {
            if (found != -1) return -2;
            found = c;
        }
    }
    return found;
}

TEST(SoundMgrEffects, RotateOverChannelsOneToTenStartingAtTwo) {
    SoundWorld w;
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(ConstantSamples(48000 * 5, 0.1f), "music"), ""));
    w.Advance(48);
    const auto tick = Clip(ConstantSamples(48000 * 2, 0.1f), "tick");
    const int expected[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2};
    for (size_t i = 0; i < std::size(expected); ++i) {
        w.sound->PlayNEffectSound(tick);
        EXPECT_EQ(StartedChannel(w), expected[i]) << "effect " << i + 1;
        w.Advance(48);
    }
    // All ten overlap; the music keeps channel 0 and nothing lands beyond channel 10.
    for (int c = 1; c <= 10; ++c) EXPECT_TRUE(w.Playing(c)) << c;
    EXPECT_EQ(w.sound->NMusicTime(), static_cast<float>(48.0 * 22 / 48000));
    for (int c = 11; c < SoundMgr::kNativeChannelCount; ++c) EXPECT_FALSE(w.Playing(c)) << c;
}

TEST(SoundMgrEffects, EachClipIsLoadedOnceAndReplayedByName) {
    SoundWorld w;
    const auto tap = Clip(ConstantSamples(480, 0.1f), "tap");
    w.sound->PlayNEffectSound(tap);
    const auto handle = w.sound->NEffectSourceList().at("tap").Pointer;
    w.sound->PlayNEffectSound(tap);
    // A different clip object under the same name is taken for the cached one.
    w.sound->PlayNEffectSound(Clip(ConstantSamples(960, 0.1f), "tap"));
    w.sound->PlayNEffectSound(Clip(ConstantSamples(480, 0.1f), "ok"));
    ASSERT_EQ(w.sound->NEffectSourceList().size(), 2u);
    EXPECT_EQ(w.sound->NEffectSourceList().at("tap").Pointer.id, handle.id);
    EXPECT_EQ(w.sound->NEffectSourceList().at("tap").Pointer.lengthSeconds, 0.01);
}

TEST(SoundMgrEffects, VolumeIsTakenWhenANewClipIsLoadedAndKeptForReplays) {
    SoundWorld w;  // EffectSound 0.25
    const auto a = Clip(ConstantSamples(4800, 1.0f), "a");
    const auto b = Clip(ConstantSamples(4800, 1.0f), "b");
    const auto heardAlone = [&](const engine::SharedClip& clip) {
        w.sound->PlayNEffectSound(clip);
        w.sink.Clear();
        w.Advance(256);
        const float level = w.sink.Left(0);
        w.Advance(48000);  // let it end
        return level;
    };
    EXPECT_FLOAT_EQ(heardAlone(a), 0.25f);
    w.settings.set_EffectSound(0.5f);
    EXPECT_FLOAT_EQ(heardAlone(a), 0.25f);  // cached: the stored volume
    EXPECT_FLOAT_EQ(heardAlone(b), 0.5f);   // new: the current volume, for every effect from now on
    EXPECT_FLOAT_EQ(heardAlone(a), 0.5f);
}

TEST(SoundMgrEffects, AfterUnloadAllTheNextEffectLoadsAgainAndTheClockStillAnswers) {
    SoundWorld w;
    const auto tap = Clip(ConstantSamples(48000, 0.1f), "tap");
    ASSERT_TRUE(w.sound->PlayMMusicSound(Clip(ConstantSamples(48000, 0.1f), "music"), ""));
    w.sound->PlayNEffectSound(tap);
    const auto before = w.sound->NEffectSourceList().at("tap").Pointer;
    w.Advance(4800);

    w.sound->AllUnloadIfLoadedNativeSound();
    EXPECT_TRUE(w.sound->NEffectSourceList().empty());
    EXPECT_FALSE(w.sound->NMusicSource().loaded());
    EXPECT_EQ(w.sound->NMusicSource().name, "");
    EXPECT_FALSE(w.Playing(0));
    EXPECT_FALSE(w.Playing(2));
    EXPECT_EQ(w.sound->NMusicTime(), 0.1f);
    EXPECT_EQ(w.sound->CurrentMusicIndex(), -1);
    EXPECT_EQ(w.sound->PrevioustMusicIndex(), -1);

    w.sound->PlayNEffectSound(tap);
    ASSERT_EQ(w.sound->NEffectSourceList().count("tap"), 1u);
    EXPECT_NE(w.sound->NEffectSourceList().at("tap").Pointer.id, before.id);
    EXPECT_TRUE(w.Playing(3));  // the rotation goes on where it was
}

TEST(SoundMgrEffects, MissingClipsAreLoggedAndPlayNothing) {
    SoundWorld w;
    w.sound->PlayNEffectSound(nullptr);
    w.sound->PlayEffectSound(nullptr, false, 0);
    w.sound->PlayClickSound();
    EXPECT_TRUE(w.log.Has("!!! PlayEffectSound : ac == null"));
    EXPECT_TRUE(w.log.Has("!!! PlayClickSound : _effAudio == null"));
    EXPECT_TRUE(w.log.Has("!!! PlayClickSound : effButton == null"));
    w.Advance(256);
    for (const float s : w.sink.samples()) ASSERT_EQ(s, 0.0f);
}

TEST(SoundMgrEffects, ClickPlaysOnceOnTheEffectSourceOverWhatItPlays) {
    SoundWorld w({.effButton = Clip(ConstantSamples(480, 1.0f), "click")});
    w.sound->PlayEffectSound(Clip(ConstantSamples(48000, 0.5f), "loop"), true, 0);
    w.sound->PlayClickSound();
    w.Advance(256);
    EXPECT_FLOAT_EQ(w.sink.Left(0), 0.25f * (1.0f + 0.5f));
    EXPECT_TRUE(w.sound->EffectSource().isPlaying());  // the looping clip; the click is a one-shot
    EXPECT_EQ(w.sound->EffectSource().clipName(), "loop");
    w.sound->StopEffectSound();
    EXPECT_FALSE(w.sound->EffectSource().isPlaying());
}

TEST(SoundMgrEffects, LoopingEffectWaitsItsDelayAndOneShotsIgnoreIt) {
    SoundWorld w;
    w.sound->PlayEffectSound(Clip(ConstantSamples(4800, 1.0f), "once"), false, 1.0f);
    w.Advance(1);
    EXPECT_FLOAT_EQ(w.sink.Left(0), 0.25f);  // at once
    w.Advance(4800);

    w.sink.Clear();
    w.sound->PlayEffectSound(Clip(ConstantSamples(480, 1.0f), "alarm"), true, 0.5f);
    EXPECT_TRUE(w.sound->EffectSource().loop());
    w.Advance(24000 + 480 * 3);
    EXPECT_EQ(w.sink.Left(23999), 0.0f);
    for (int64_t f = 24000; f < 24000 + 480 * 3; ++f) ASSERT_FLOAT_EQ(w.sink.Left(f), 0.25f) << f;
}

TEST(SoundMgrEffects, WithoutTheNativePlayerEffectsGoThroughTheEffectSource) {
    // Too few voices for 100 channels beside the sources: the player stays uninitialised.
    SoundWorld w({}, {.voiceCount = 60});
    EXPECT_FALSE(w.sound->NativePlayer().IsInitialized());
    w.sound->PlayNEffectSound(Clip(ConstantSamples(480, 1.0f), "tap"));
    EXPECT_TRUE(w.sound->NEffectSourceList().empty());
    w.Advance(256);
    EXPECT_FLOAT_EQ(w.sink.Left(0), 0.25f);
    // The stage music cannot play and says so; its clock reads 0.
    EXPECT_FALSE(w.sound->PlayMMusicSound(Clip(ConstantSamples(480, 1.0f)), ""));
    EXPECT_EQ(w.sound->NMusicTime(), 0.0f);
    EXPECT_FALSE(w.sound->IsNMusicEnd());
}

}  // namespace
}  // namespace stage
