// Offline FluidSynth rendering: the MIDI player's clock is the synthesizer's own sample count, so the
// result does not depend on the machine's speed or its clock.
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "tools/music/midi_length.h"
#include "tools/music/music_renderer.h"

namespace rhythm_music {
namespace {

// Renders MIDI bytes to interleaved stereo samples with FluidSynth. MidiToPcm configures a
// synthesizer, loads the soundfont, lets a player drive it for the computed length of the score,
// then renders a tail without the player and fades it out. The deleters let unique_ptr own the
// library's objects, and their nesting matters: the player goes before the synthesizer it drives,
// and the synthesizer before its settings.
struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
struct PlayerDeleter {
    void operator()(fluid_player_t* p) const { delete_fluid_player(p); }
};

void QuietLog(int, const char*, void*) {}

}  // namespace

engine::Result<Pcm> MidiToPcm(const std::vector<std::uint8_t>& midi, const RenderSettings& settings) {
    if (settings.sampleRate != 44100 && settings.sampleRate != 48000)
        return engine::Error{"music renderer: sample rate must be 44100 or 48000"};
    // Warnings, information and debug messages are dropped; the error level keeps its handler. The
    // setting holds for the whole process.
    fluid_set_log_function(FLUID_WARN, QuietLog, nullptr);
    fluid_set_log_function(FLUID_INFO, QuietLog, nullptr);
    fluid_set_log_function(FLUID_DBG, QuietLog, nullptr);

    std::unique_ptr<fluid_settings_t, SettingsDeleter> fs(new_fluid_settings());
    if (!fs) return engine::Error{"fluidsynth: no settings"};
    // The settings are filled in before the synthesizer is created from them; a sample rate set
    // afterwards would not take effect.
    fluid_settings_setnum(fs.get(), "synth.sample-rate", settings.sampleRate);
    fluid_settings_setnum(fs.get(), "synth.gain", settings.synthGain);
    fluid_settings_setint(fs.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(fs.get(), "synth.lock-memory", 0);
    fluid_settings_setint(fs.get(), "synth.dynamic-sample-loading", 0);
    fluid_settings_setint(fs.get(), "synth.reverb.active", settings.reverb ? 1 : 0);
    fluid_settings_setint(fs.get(), "synth.chorus.active", 0);
    fluid_settings_setstr(fs.get(), "player.timing-source", "sample");

    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(fs.get()));
    if (!synth) return engine::Error{"fluidsynth: no synthesizer"};
    if (fluid_synth_sfload(synth.get(), settings.soundFont.c_str(), 1) == FLUID_FAILED)
        return engine::Error{"fluidsynth: cannot load the soundfont " + settings.soundFont.string()};

    Pcm pcm;
    pcm.sampleRate = settings.sampleRate;
    pcm.channels = 2;
    {
        // The inner block ends the player's life before the tail is rendered from the synthesizer
        // alone.
        std::unique_ptr<fluid_player_t, PlayerDeleter> player(new_fluid_player(synth.get()));
        if (!player) return engine::Error{"fluidsynth: no MIDI player"};
        if (fluid_player_add_mem(player.get(), midi.data(), midi.size()) != FLUID_OK ||
            fluid_player_play(player.get()) != FLUID_OK)
            return engine::Error{"fluidsynth: the MIDI data cannot be played"};

        constexpr int kBlock = 64;
        float left[kBlock], right[kBlock];
        // The player's own end comes some time after the last event; the score's length is the MIDI's.
        const auto seconds = MidiSeconds(midi);
        // This check comes before the reserve, so an unreadable or very long score is refused
        // before memory is set aside for it.
        if (!seconds || *seconds > 20 * 60) return engine::Error{"fluidsynth: the MIDI data has no length of up to 20 minutes"};
        const auto frames = static_cast<std::size_t>(std::ceil(*seconds * settings.sampleRate));
        pcm.samples.reserve((frames + static_cast<std::size_t>(settings.tailSeconds * settings.sampleRate)) * 2 + kBlock * 2);
        // Rendering goes in whole blocks and may pass the end, and the resize below cuts the
        // surplus. One second at 44100 takes 690 blocks, or 44160 frames, of which 60 are dropped.
        while (pcm.Frames() < frames) {
            if (fluid_synth_write_float(synth.get(), kBlock, left, 0, 1, right, 0, 1) != FLUID_OK)
                return engine::Error{"fluidsynth: rendering failed"};
            for (int i = 0; i < kBlock; ++i) {
                pcm.samples.push_back(left[i]);
                pcm.samples.push_back(right[i]);
            }
        }
        pcm.samples.resize(frames * 2);
        fluid_player_stop(player.get());
        fluid_player_join(player.get());
    }
    // Let notes ring into the tail, then fade its last part.
    const auto tailFrames = static_cast<std::size_t>(settings.tailSeconds * settings.sampleRate);
    std::vector<float> left(tailFrames), right(tailFrames);
    if (tailFrames > 0 && fluid_synth_write_float(synth.get(), static_cast<int>(tailFrames), left.data(), 0, 1,
                                                  right.data(), 0, 1) != FLUID_OK)
        return engine::Error{"fluidsynth: rendering the tail failed"};
    // The fade lasts half a second, or the whole tail if that is shorter.
    const std::size_t fadeFrames = std::min(tailFrames, static_cast<std::size_t>(0.5 * settings.sampleRate));
    for (std::size_t i = 0; i < tailFrames; ++i) {
        float g = 1.0f;
        // The gain falls in a straight line. With a tail of 2 seconds at 44100, the fade begins at
        // frame 66150 with 22050 / 22050 = 1 and ends at frame 88199 with 1 / 22050.
        if (i + fadeFrames >= tailFrames)
            g = static_cast<float>(tailFrames - i) / static_cast<float>(std::max<std::size_t>(fadeFrames, 1));
        pcm.samples.push_back(left[i] * g);
        pcm.samples.push_back(right[i] * g);
    }
    return pcm;
}

}  // namespace rhythm_music
