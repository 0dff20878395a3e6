/*
 * Builds the series icon's sprite name from a song's version.
 */
#include "app/start/start_popup_icons.h"

namespace app {

std::string SeriesSprite(DB::Song::VERSION version) {
    const int v = static_cast<int>(version);
    if (v < 0 || v > 8) return "";
    // Names count from 1, versions from 0.
    return "Series" + std::to_string(v + 1);
}

}  // namespace app
