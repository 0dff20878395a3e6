// The SDL output on its own thread. These are the only audio tests that wait for real time: a device
// runs at its own pace. They wait on a condition with a deadline, never for a fixed time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_output.h"
#include "tests/engine/audio/audio_fixtures.h"

namespace engine {
namespace {

// Polls `done` until it holds or five seconds have passed.
template <class Done>
bool WaitFor(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// Plays a clip, lets the device run a little and checks the clock and the position from the main
// thread while the mixer runs on SDL's thread.
void PlayAndFollowThePosition(AudioSystem& system) {
    NativeAudioPlayer player(system);
    ASSERT_TRUE(player.Initialize());
    const auto sound = *player.Load(*test::Clip(test::SineSamples(440, 44100, 2, 1.0, 0.1f), "tone", 44100, 2));
    const auto ch = *player.GetChannel(0);
    ASSERT_TRUE(player.Play(sound, ch, {.volume = 0.2f}));
    ASSERT_TRUE(player.SetPosition(ch, 0.5));
    EXPECT_EQ(player.Position(ch), 0.5);

    double last = player.Position(ch);
    ASSERT_TRUE(WaitFor([&] {
        const double now = player.Position(ch);
        EXPECT_GE(now, last);  // never backwards while the mixer runs
        last = now;
        return now > 0.56;
    }));
    EXPECT_LE(last, sound.lengthSeconds);
    EXPECT_GT(system.clock().MixedFrames(), 0);
    EXPECT_LE(system.clock().HeardFrame(), static_cast<double>(system.clock().MixedFrames()));

    ASSERT_TRUE(player.Stop(ch));
    ASSERT_TRUE(player.Unload(sound));
    ASSERT_TRUE(WaitFor([&] { return !player.IsPlaying(ch); }));
    const double stopped = player.Position(ch);
    EXPECT_GE(stopped, 0.5);
}

TEST(SdlAudioOutput, DummyDriverRunsTheMixerOnSdlsThread) {
    // SDL's dummy driver calls back at real-time pace without any hardware, so the threaded path is
    // exercised (and sanitised) on every machine.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);  // over SDL_AUDIODRIVER too
    auto system = AudioSystem::OpenSdl();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    ASSERT_TRUE(system) << system.error().message;
    EXPECT_EQ((*system)->BufferFrames(), 256);
    EXPECT_EQ((*system)->clock().LatencyFrames(), 256);
    PlayAndFollowThePosition(**system);
}

TEST(SdlAudioOutput, MainThreadRequestsWhileTheMixerRunsAreSafe) {
    // Loads, plays, seeks, unloads and one-shots for as long as twenty buffers take: the clips freed
    // on the way must never be read by the mixer afterwards (the sanitiser builds check it).
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);  // over SDL_AUDIODRIVER too
    auto system = AudioSystem::OpenSdl(AudioSettings{.bufferFrames = 64});
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    ASSERT_TRUE(system) << system.error().message;
    NativeAudioPlayer player(**system);
    ASSERT_TRUE(player.Initialize());
    AudioSource source(**system);
    int round = 0;
    ASSERT_TRUE(WaitFor([&] {
        const auto clip = test::Clip(test::RampSamples(64 + round % 200), "c" + std::to_string(round));
        const auto sound = *player.Load(*clip);
        const auto ch = *player.GetChannel(round % 11);
        EXPECT_TRUE(player.Play(sound, ch, {.volume = 0.1f, .loop = round % 3 == 0}));
        EXPECT_TRUE(player.SetPosition(ch, 0.0005));
        EXPECT_GE(player.Position(ch), 0.0);
        if (round % 2 == 0) {
            EXPECT_TRUE(player.Unload(sound));
        }
        source.PlayOneShot(clip, 0.1f);
        ++round;
        return (*system)->clock().MixedFrames() >= 20 * 64;
    }));
}

TEST(SdlAudioOutput, SmokeTestOnARealDevice) {
    auto system = AudioSystem::OpenSdl();
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string name = driver ? driver : "";
    if (!system || name == "dummy" || name == "disk")
        GTEST_SKIP() << "no audio device: " << (system ? "driver " + name : system.error().message);
    PlayAndFollowThePosition(**system);
}

}  // namespace
}  // namespace engine
