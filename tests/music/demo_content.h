// The demo songs and sounds under assets/: their folders, charts and render settings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "chart/step.h"
#include "tools/music/music_renderer.h"

namespace music_test {

struct DemoChart {
    std::filesystem::path file;
    bool isDouble = false;
    int level = 0;
};

struct DemoSong {
    std::string id;
    std::filesystem::path folder;
    std::vector<DemoChart> charts;
};

std::filesystem::path AssetsDir();
std::vector<DemoSong> DemoSongs();

// Loads a chart (user step text, or a JSON chart source through the content builder's converter) into
// `player` and runs InitData; false (with a test failure) when it fails.
bool LoadChart(const DemoChart& chart, ZEBMobileStepDLL::Step& player);

// The time of the chart's first arrow (ms), from the perfect player's first press.
double FirstArrowMs(const DemoChart& chart);

}  // namespace music_test
