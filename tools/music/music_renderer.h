// Renders a music score in ABC notation to an Ogg Vorbis file: abc2midi turns the score into MIDI,
// FluidSynth plays the MIDI through a General MIDI soundfont into float PCM, the PCM is normalised to
// a peak below full scale, and libsndfile encodes it. Rendering is deterministic: the same score and
// settings give the same bytes (the Ogg stream serial is derived from the inputs, not drawn at random).
// RenderScoreCached keeps the result under a name made from the hash of every input, so a rebuild with
// nothing changed renders nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "tools/music/pcm.h"

namespace rhythm_music {

struct RenderSettings {
    int sampleRate = 44100;                                               // 44100 or 48000; always stereo
    std::filesystem::path soundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    std::string abc2midi = "abc2midi";                                    // found on PATH unless a path
    double synthGain = 0.5;                                               // FluidSynth's master gain
    bool reverb = true;
    double tailSeconds = 1.5;   // kept after the last MIDI event, faded out over its last part
    double peakDb = -1.0;       // the peak of the result, dBFS (the encoder's overshoot stays below 0)
    double vorbisQuality = 0.4; // 0 (smallest) .. 1 (best)
};

// The ABC score (a text holding one tune) as a standard MIDI file.
engine::Result<std::vector<std::uint8_t>> ScoreToMidi(const std::string& abcText, const RenderSettings& settings);

// Plays a standard MIDI file to its end plus the tail, offline and single-threaded.
engine::Result<Pcm> MidiToPcm(const std::vector<std::uint8_t>& midi, const RenderSettings& settings);

// Scales the samples so that the largest magnitude is `peakDb` dBFS (silence stays silence).
void NormalisePeak(Pcm& pcm, double peakDb);

// Ogg Vorbis bytes of the PCM; every page carries `serial` as its stream serial number.
engine::Result<std::vector<std::uint8_t>> EncodeOggVorbis(const Pcm& pcm, double quality, std::uint32_t serial);

// Any format libsndfile reads (Ogg Vorbis, WAV, FLAC), as float PCM.
engine::Result<Pcm> DecodeAudio(const std::vector<std::uint8_t>& bytes);
engine::Result<Pcm> DecodeAudioFile(const std::filesystem::path& path);

// The whole chain: score text → Ogg Vorbis bytes.
engine::Result<std::vector<std::uint8_t>> RenderScore(const std::string& abcText, const RenderSettings& settings);

// Hex SHA-256 of the score text, every setting that changes the sound, the renderer's version and the
// soundfont's identity (its size and the hash of its bytes).
engine::Result<std::string> RenderKey(const std::string& abcText, const RenderSettings& settings);

struct CachedRender {
    std::filesystem::path file;  // <cacheDir>/<key>.ogg
    bool rendered = false;       // false when the cache already held it
};
// Renders `score` into the cache unless the cache already holds its key.
engine::Result<CachedRender> RenderScoreCached(const std::filesystem::path& score,
                                               const std::filesystem::path& cacheDir,
                                               const RenderSettings& settings);

// An excerpt of `lengthSeconds` from `startSeconds`, faded in and out (linear ramps).
Pcm CutPreview(const Pcm& pcm, double startSeconds, double lengthSeconds, double fadeInSeconds,
               double fadeOutSeconds);

// The song list's preview clip: the excerpt of the rendered music (any format DecodeAudio reads) from
// `startSeconds`, faded in over 0.5 s and out over 2 s, as Ogg Vorbis. Deterministic like RenderScore.
engine::Result<std::vector<std::uint8_t>> PreviewOgg(const std::vector<std::uint8_t>& music, double startSeconds,
                                                     double lengthSeconds, const RenderSettings& settings);

engine::Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);
engine::Status WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace rhythm_music
