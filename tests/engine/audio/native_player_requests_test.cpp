// Requests to the native player that cannot be honoured answer with an error and change nothing.
#include <gtest/gtest.h>

#include "tests/engine/audio/audio_fixtures.h"

namespace engine {
namespace {

using test::Clip;
using test::RampSamples;
using test::VirtualWorld;

// Drives the native player with channels out of range, unknown or unloaded sounds, calls before
// initialisation and malformed play options. Most cases look only at whether the call's result
// holds a value; the last one renders into the memory sink, because there the play succeeds and
// only the output shows which values were used.
TEST(NativePlayerRequests, BadRequestsAreErrorsNotCrashes) {
    VirtualWorld w;
    const auto sound = w.Load(Clip(RampSamples(100)));

    EXPECT_FALSE(w.player.GetChannel(-1));
    EXPECT_FALSE(w.player.GetChannel(100));
    EXPECT_TRUE(w.player.GetChannel(99));
    EXPECT_NE(w.player.GetChannel(100).error().message.find("no channel 100"), std::string::npos);

    EXPECT_FALSE(w.player.Play(NativeSound{}, w.Channel(0), {}));
    EXPECT_FALSE(w.player.Play(NativeSound{9999, 1.0}, w.Channel(0), {}));
    EXPECT_FALSE(w.player.Play(sound, NativeChannel{100}, {}));
    EXPECT_FALSE(w.player.Stop(NativeChannel{-3}));
    EXPECT_FALSE(w.player.SetPosition(NativeChannel{250}, 1.0));
    // Position returns a plain number, so a bad channel reads as 0 instead of an error.
    EXPECT_EQ(w.player.Position(NativeChannel{250}), 0.0);

    ASSERT_TRUE(w.player.Unload(sound));
    EXPECT_FALSE(w.player.Unload(sound));
    EXPECT_FALSE(w.player.Play(sound, w.Channel(0), {}));
    // The VirtualWorld constructor has already initialised this player.
    EXPECT_FALSE(w.player.Initialize());  // twice
}

TEST(NativePlayerRequests, AnUninitialisedPlayerRefusesEverything) {
    auto system = AudioSystem::OpenVirtual();
    NativeAudioPlayer player(*system);
    EXPECT_FALSE(player.IsInitialized());
    EXPECT_FALSE(player.GetChannel(0));
    EXPECT_FALSE(player.Stop(NativeChannel{0}));
    EXPECT_FALSE(player.IsPlaying(NativeChannel{0}));
    // A refused count leaves the player uninitialised, so the valid call that follows still
    // succeeds.
    EXPECT_FALSE(player.Initialize(100000));  // more channels than the mixer has voices
    EXPECT_TRUE(player.Initialize(100));
    EXPECT_EQ(player.ChannelCount(), 100);
}

TEST(NativePlayerRequests, NextChannelIsWhatTheCallersSelectorPicks) {
    VirtualWorld w;
    int counter = 1;
    // Steps before returning and wraps after 10: from 1 it gives 2, and the tenth call gives 1.
    auto rotate = [&] { return counter = counter + 1 > 10 ? 1 : counter + 1; };
    std::vector<int> picked;
    for (int i = 0; i < 11; ++i) picked.push_back(w.player.NextChannel(rotate)->index);
    EXPECT_EQ(picked, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
    // The selector's answer is range-checked too: 100 is one past the last channel.
    EXPECT_FALSE(w.player.NextChannel([] { return 100; }));
    EXPECT_FALSE(w.player.NextChannel(nullptr));
}

TEST(NativePlayerRequests, InvalidOptionsAreClampedNotTrusted) {
    VirtualWorld w;
    const auto sound = w.Load(Clip(test::ConstantSamples(256, 0.5f)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The NaN volume plays as silence and the NaN offset as frame 0; the channel still runs.
    ASSERT_TRUE(w.player.Play(sound, w.Channel(0), {.volume = nan, .pan = nan, .offsetSeconds = nan}));
    ASSERT_TRUE(w.player.Play(sound, w.Channel(1), {.volume = 1, .pan = 0, .offsetSeconds = -5}));
    w.Advance(256);
    // The sum of both channels: 0 plus 0.5.
    EXPECT_EQ(w.sink.Left(0), 0.5f);  // channel 0 silent, channel 1 from frame 0
    EXPECT_EQ(w.player.Position(w.Channel(0)), 256.0 / 48000);
}

}  // namespace
}  // namespace engine
