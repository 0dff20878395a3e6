/*
 * Turns the song folders under the assets directory into a sorted list of songs and charts, and
 * loads a chart into a player on request. DemoSongs takes a chart's type and level from its file
 * name alone and opens no chart file. LoadChart reads the contents, and FirstArrowMs builds on it
 * by simulating a perfect play. A chart that fails to load is recorded as a gtest failure, so the
 * loading functions belong inside a running test.
 */
#include "tests/music/demo_content.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/rhythm_chart/headless_play.h"
#include "tools/rhythm_content/chart_source.h"

namespace music_test {

namespace fs = std::filesystem;

fs::path AssetsDir() { return RHYTHM_ASSETS_DIR; }

std::vector<DemoSong> DemoSongs() {
    std::vector<DemoSong> songs;
    for (const auto& entry : fs::directory_iterator(AssetsDir() / "songs")) {
        if (!entry.is_directory()) continue;
        DemoSong song{entry.path().filename().string(), entry.path(), {}};
        if (fs::is_directory(entry.path() / "charts"))
            for (const auto& file : fs::directory_iterator(entry.path() / "charts")) {
                const std::string name = file.path().filename().string();
                // Seven characters is the shortest step name with a letter and a digit, as in
                // "d1.step"; the six of "d.step" leave std::stoi no number to read.
                if (!(name.ends_with(".step") || name.ends_with(".chart.json")) || name.size() < 7) continue;
                // std::stoi stops at the first non-digit, so "d12.step" gives a double chart of
                // level 12. A first letter other than d means single.
                song.charts.push_back({file.path(), name[0] == 'd', std::stoi(name.substr(1))});
            }
        // Directory iteration has no fixed order. Sorting by path makes it repeatable, but as
        // text: s12 comes before s4.
        std::sort(song.charts.begin(), song.charts.end(),
                  [](const DemoChart& a, const DemoChart& b) { return a.file < b.file; });
        songs.push_back(std::move(song));
    }
    std::sort(songs.begin(), songs.end(), [](const DemoSong& a, const DemoSong& b) { return a.id < b.id; });
    return songs;
}

bool LoadChart(const DemoChart& chart, ZEBMobileStepDLL::Step& player) {
    if (chart.file.string().ends_with(".chart.json")) {
        // A JSON chart source becomes a binary chart through the content builder's converter.
        const auto bytes = rhythm_content::BuildChart(chart.file, chart.file.filename().string(), chart.isDouble ? 10 : 5);
        if (!bytes) {
            ADD_FAILURE() << bytes.error().message;
            return false;
        }
        if (!player.Load(std::span<const std::uint8_t>(*bytes))) {
            ADD_FAILURE() << chart.file << " does not load";
            return false;
        }
        return true;
    }
    if (!player.LoadUserStep(chart.file.string())) {
        ADD_FAILURE() << chart.file << " does not load";
        return false;
    }
    player.InitData();
    return true;
}

double FirstArrowMs(const DemoChart& chart) {
    rhythm::tools::HeadlessPlayer player;
    if (!LoadChart(chart, player)) return -1;
    rhythm::tools::PlayOptions options;
    options.doubleType = chart.isDouble;
    rhythm::tools::StartStage(player, options);
    const auto events = rhythm::tools::AutoPlayEvents(player, 0);
    // Stays the result when the play has no press at all; -1 means that the chart did not load.
    double first = 1e12;
    for (const auto& e : events)
        if (e.down) first = std::min(first, e.ms);
    return first;
}

}  // namespace music_test
