// Turns a chart source into a binary chart file: user step text (".step") through the chart engine's
// own reader, or a JSON chart source (".chart.json") for what the text cannot say: several divisions
// per block with a selection group and random choice, speed factors and ramps, divisions that take no
// time, and item cells. Errors name the file and the line (text) or the field (JSON).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace rhythm_content {

// `lanes` is 5 for a single chart, 10 for a double one; a source of the other kind is refused.
engine::Result<std::vector<std::uint8_t>> BuildChart(const std::filesystem::path& source, const std::string& shownName,
                                                     int lanes);

}  // namespace rhythm_content
