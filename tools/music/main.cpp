// rhythm-music: the music renderer on the command line, for people working on scores.
//   rhythm-music render SCORE.abc OUT.ogg [--dry] [--tail SECONDS]   render a score (no cache)
//   rhythm-music measure FILE                   length, peak, RMS and onset times as JSON
//   rhythm-music preview IN OUT.ogg START LEN   cut a faded excerpt
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/music/audio_measure.h"
#include "tools/music/music_renderer.h"

namespace {

using namespace rhythm_music;

// Runs one of three commands from the command line: render a score, measure an audio file or cut a
// preview. Each command passes its input through the library step by step and stops at the first
// result that holds an error. Fail prints that error and returns 1, which the command hands back
// through main as the exit status; arguments that fit no command give 2.
int Fail(const std::string& message) {
    std::cerr << "error: " << message << "\n";
    return 1;
}

int Render(const std::string& score, const std::string& out, const std::vector<std::string>& options) {
    RenderSettings settings;
    // Options are checked before the score is read, so an unknown one ends the command with no
    // output written. "--tail" also consumes the argument after it; as the last argument it has no
    // value and is reported as unknown.
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i] == "--dry") settings.reverb = false;
        else if (options[i] == "--tail" && i + 1 < options.size()) settings.tailSeconds = std::stod(options[++i]);
        else return Fail("unknown option " + options[i]);
    }
    auto text = ReadFileBytes(score);
    if (!text) return Fail(text.error().message);
    auto ogg = RenderScore(std::string(text->begin(), text->end()), settings);
    if (!ogg) return Fail(ogg.error().message);
    // The output file is written only once the whole rendering has succeeded.
    if (auto s = WriteFileBytes(out, *ogg); !s) return Fail(s.error().message);
    return 0;
}

int MeasureFile(const std::string& file) {
    auto pcm = DecodeAudioFile(file);
    if (!pcm) return Fail(pcm.error().message);
    const AudioMeasure m = Measure(*pcm);
    const auto onsets = OnsetTimes(*pcm);
    std::printf("{\"seconds\":%.3f,\"peak\":%.4f,\"peakDb\":%.2f,\"rmsDb\":%.2f,\"clipped\":%d,\"firstSound\":%.4f,\"onsets\":[",
                m.seconds, m.peak, m.peakDb, m.rmsDb, m.clippedSamples, FirstSoundSeconds(*pcm));
    // The comma goes before each onset but the first, so an empty list still prints as valid JSON.
    for (std::size_t i = 0; i < onsets.size(); ++i) std::printf("%s%.4f", i ? "," : "", onsets[i]);
    std::printf("]}\n");
    return 0;
}

int Preview(const std::string& in, const std::string& out, double start, double length) {
    auto music = ReadFileBytes(in);
    if (!music) return Fail(music.error().message);
    auto ogg = PreviewOgg(*music, start, length, RenderSettings{});
    if (!ogg) return Fail(ogg.error().message);
    if (auto s = WriteFileBytes(out, *ogg); !s) return Fail(s.error().message);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The size test makes begin() + 3 valid; with exactly three arguments the option list is
    // empty.
    if (args.size() >= 3 && args[0] == "render") return Render(args[1], args[2], {args.begin() + 3, args.end()});
    if (args.size() == 2 && args[0] == "measure") return MeasureFile(args[1]);
    if (args.size() == 5 && args[0] == "preview") return Preview(args[1], args[2], std::stod(args[3]), std::stod(args[4]));
    std::cerr << "usage: rhythm-music render SCORE.abc OUT.ogg [--dry] [--tail SECONDS] | measure FILE | preview IN OUT.ogg START LEN\n";
    return 2;
}
