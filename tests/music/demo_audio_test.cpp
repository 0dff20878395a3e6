// The demo songs and sounds rendered and measured. Rendering goes through the cache in the build
// folder, so only the first run renders. Prints one line of figures per song.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "tests/music/demo_content.h"
#include "tools/music/audio_measure.h"
#include "tools/music/midi_length.h"
#include "tools/music/music_renderer.h"
#include "tools/rhythm_chart/headless_play.h"

namespace {

using namespace rhythm_music;
using music_test::DemoSongs;
namespace fs = std::filesystem;

// Checks the demo music by measuring its sound. A score is rendered to audio and decoded to
// samples, its length is worked out separately from its MIDI form, and the note onsets are picked
// out of the samples. The tests then compare these with each other, with the arrow and line times
// of the charts, and with limits on length and level. Onsets are kept in seconds while charts
// count in milliseconds, so the comparisons multiply by 1000.
struct Rendered {
    Pcm pcm;
    double scoreSeconds = 0;
    std::vector<double> onsets;
};

// Renders (or finds in the cache) and decodes a score, once per test program.
const Rendered& Render(const fs::path& score, const RenderSettings& settings) {
    // The key is the path alone: the settings of the first call for a score hold for the rest of
    // the program, so every caller of one score should pass the same ones.
    static std::map<fs::path, Rendered> done;
    if (auto it = done.find(score); it != done.end()) return it->second;
    // The entry is made before rendering, so a score that failed is not tried again; later calls
    // get the empty result. References into a std::map stay valid as more scores are added, which
    // lets callers hold on to the result.
    Rendered& out = done[score];
    const auto cached = RenderScoreCached(score, RHYTHM_MUSIC_CACHE, settings);
    if (!cached) {
        ADD_FAILURE() << cached.error().message;
        return out;
    }
    auto pcm = DecodeAudioFile(cached->file);
    if (!pcm) {
        ADD_FAILURE() << pcm.error().message;
        return out;
    }
    out.pcm = std::move(*pcm);
    const auto text = ReadFileBytes(score);
    // The expected length comes from the score's MIDI form and not from the audio, so the two can
    // be checked against each other. It stays 0 if the conversion fails.
    const auto midi = ScoreToMidi(std::string(text->begin(), text->end()), settings);
    if (midi) out.scoreSeconds = MidiSeconds(*midi).value_or(0);
    out.onsets = OnsetTimes(out.pcm);
    return out;
}

// Distance in ms from a time to the closest onset: with onsets at 1.0 s and 1.5 s, 1490 ms gives
// 10. With no onsets the result is 1e9, which fails any limit the tests set.
double NearestOnsetMs(const std::vector<double>& onsets, double ms) {
    double best = 1e9;
    for (double t : onsets) best = std::min(best, std::fabs(t * 1000 - ms));
    return best;
}

// The line times of a chart: its rhythm grid.
std::vector<double> LineTimesMs(const music_test::DemoChart& chart) {
    // A chart that does not load gives an empty list, and then no onset can count as on the grid.
    ZEBMobileStepDLL::Step player;
    std::vector<double> out;
    if (!music_test::LoadChart(chart, player)) return out;
    // Both ends of a division are included, so nLine lines give nLine + 1 times: a start of 2000
    // ms, 125 ms a line and 4 lines give 2000, 2125, 2250, 2375 and 2500. A time shared with the
    // next division appears twice, which does no harm to the search.
    for (const auto& block : player.step()->pBlock)
        for (const auto& div : block.pDiv)
            for (int i = 0; i <= div->nLine; ++i) out.push_back(div->msStart + div->msPerLine() * i);
    // The search for the nearest line is a binary one and needs the times in rising order.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(DemoAudio, SongsLastOneToTwoAndAHalfMinutesAsTheirScoresSayAndNeverClip) {
    const RenderSettings settings;
    for (const auto& song : DemoSongs()) {
        const Rendered& r = Render(song.folder / "score.abc", settings);
        const AudioMeasure m = Measure(r.pcm);
        EXPECT_GE(m.seconds, 60) << song.id;
        EXPECT_LE(m.seconds, 150) << song.id;
        // The audio runs on for the tail after the last bar, so a 90 s score with a 2 s tail
        // should measure 92 s, give or take 50 ms.
        EXPECT_NEAR(m.seconds, r.scoreSeconds + settings.tailSeconds, 0.05) << song.id;
        EXPECT_EQ(m.clippedSamples, 0) << song.id;
        EXPECT_LT(m.peak, 1.0) << song.id;
        // A nearly silent render would pass the clipping checks above; this lower bound on the
        // level catches it.
        EXPECT_GT(m.rmsDb, -24) << song.id << " is very quiet";
    }
}

// Checks the timing both ways: from each chart's first arrow to the nearest onset, and from each
// onset to the nearest chart line.
TEST(DemoAudio, EveryChartsFirstArrowLiesOnAnOnsetAndTheOnsetsOnItsGrid) {
    const RenderSettings settings;
    for (const auto& song : DemoSongs()) {
        const Rendered& r = Render(song.folder / "score.abc", settings);
        const AudioMeasure m = Measure(r.pcm);
        double worstFirst = 0;
        for (const auto& chart : song.charts) {
            const double first = music_test::FirstArrowMs(chart);
            const double off = NearestOnsetMs(r.onsets, first);
            worstFirst = std::max(worstFirst, off);
            EXPECT_LT(off, 20) << chart.file << ": first arrow at " << first << " ms";
        }
        // The tempo against the charts: the onsets of the music fall on the hardest single chart's lines.
        const music_test::DemoChart* hardest = nullptr;
        // Doubles are passed over, and on equal levels the chart listed first is kept.
        for (const auto& chart : song.charts)
            if (!chart.isDouble && (!hardest || chart.level > hardest->level)) hardest = &chart;
        // Each song needs at least one single chart; without one the whole test stops here.
        ASSERT_NE(hardest, nullptr);
        const auto lines = LineTimesMs(*hardest);
        int onGrid = 0;
        double sumOffset = 0, maxOffset = 0;
        for (double t : r.onsets) {
            const double ms = t * 1000;
            // Finds the first line no earlier than 20 ms before the onset; the onset is on the
            // grid if that line is also no later than 20 ms after it. For an onset at 1500 ms the
            // line must lie from 1480 to 1520.
            const auto it = std::lower_bound(lines.begin(), lines.end(), ms - 20);
            if (it != lines.end() && *it <= ms + 20) {
                ++onGrid;
                const double off = std::fabs(*it - ms) < std::fabs((it + 1 != lines.end() ? *(it + 1) : *it) - ms)
                                       ? *it - ms
                                       : *(it + 1) - ms;
                sumOffset += std::fabs(off);
                maxOffset = std::max(maxOffset, std::fabs(off));
            }
        }
        // A song without onsets gets a share of 0 and fails the check below. Otherwise 190 of 200
        // onsets on the grid give 0.95, which passes.
        const double share = r.onsets.empty() ? 0 : static_cast<double>(onGrid) / static_cast<double>(r.onsets.size());
        EXPECT_GT(share, 0.9) << song.id << ": onsets off the chart's grid";
        // The earliest arrow over all charts, doubles included. It is only printed, not checked.
        double firstArrow = 1e12;
        for (const auto& chart : song.charts) firstArrow = std::min(firstArrow, music_test::FirstArrowMs(chart));
        const double firstOnset = r.onsets.empty() ? 0 : r.onsets.front() * 1000;
        // The mean and the maximum cover only the onsets that were on the grid, so neither can
        // exceed 20 ms.
        std::printf("%s: %.1f s, peak %.2f dBFS, RMS %.1f dB, %d clipped, %zu onsets, %.1f%% on the grid (mean %.1f ms, "
                    "max %.1f ms off), first onset %.1f ms, first arrow %.1f ms, first arrows within %.1f ms of an onset\n",
                    song.id.c_str(), m.seconds, m.peakDb, m.rmsDb, static_cast<int>(m.clippedSamples), r.onsets.size(),
                    share * 100, onGrid ? sumOffset / onGrid : 0.0, maxOffset, firstOnset, firstArrow, worstFirst);
    }
}

TEST(DemoAudio, SoundsRenderWithoutClippingAndTheCalibrationBeatsEveryWholeSecond) {
    std::ifstream in(music_test::AssetsDir() / "sounds" / "sounds.json");
    // Parsing with exceptions off gives a discarded value for a missing or broken file, which the
    // next line turns into a test failure.
    const auto index = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(index.is_object());
    // These names must be present, but the index may hold more: the loop below measures every
    // entry it finds.
    for (const char* name : {"judge0_perfect1", "judge1_perfect2", "judge2_great", "judge3_good", "judge4_bad",
                             "judge5_miss", "judge6_hold", "countdown_tick", "stage_break", "button_click", "login_intro",
                             "login_title", "result_bgm", "attendance_bgm", "calibration"})
        EXPECT_TRUE(index.contains(name)) << name;
    for (const auto& [name, entry] : index.items()) {
        RenderSettings settings;
        // The settings are made anew for each sound, so nothing carries over. Every entry must
        // state its tail, while reverb is on unless the entry turns it off.
        settings.tailSeconds = entry["tail"].get<double>();
        settings.reverb = entry.value("reverb", true);
        const Rendered& r = Render(music_test::AssetsDir() / "sounds" / entry["score"].get<std::string>(), settings);
        const AudioMeasure m = Measure(r.pcm);
        EXPECT_EQ(m.clippedSamples, 0) << name;
        EXPECT_GT(m.seconds, 0.05) << name;
        // rfind with position 0 matches only at the start of the name, so this takes in every
        // judge sound.
        if (name.rfind("judge", 0) == 0 || name == "countdown_tick" || name == "button_click") {
            EXPECT_LT(m.seconds, 1.0) << name << " is too long for an effect";
        }
        if (name == "login_intro") {
            EXPECT_GE(m.seconds, 4.0) << name;
            EXPECT_LE(m.seconds, 6.0) << name;
        }
        // A loop without a tail is exactly its bars long, so every repeat starts on the beat.
        if (entry.value("loop", false) && entry["tail"].get<double>() == 0) {
            // Far tighter than the 50 ms allowed for songs, because an error in a loop's length is
            // added again with each repeat.
            EXPECT_NEAR(m.seconds, r.scoreSeconds, 0.001) << name;
            EXPECT_GE(m.seconds, 20) << name;
        }
        if (name == "calibration") {
            // The count must hold before the loop reads indexes 0 to 7. Beat 1 is expected at 1 s,
            // not at 0, and each beat may be off by 20 ms.
            ASSERT_EQ(r.onsets.size(), 8u);
            for (int beat = 1; beat <= 8; ++beat) EXPECT_NEAR(r.onsets[beat - 1], beat, 0.02) << "beat " << beat;
        }
        std::printf("%s: %.2f s, peak %.2f dBFS, RMS %.1f dB\n", name.c_str(), m.seconds, m.peakDb, m.rmsDb);
    }
}

}  // namespace
