// Which asset of a song's chart bundle is the chart of a chosen type and level: "s12.bytes" is the
// single chart of level 12, "d12.bytes" (or "d12_2.bytes") the double one, wherever they lie in the
// bundle and whichever slash their path is written with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stage {

class StepAssetName {
public:
    // The file name of the asset when it is the chart of `level` and the chosen type; none otherwise.
    static std::optional<std::string> Match(std::string_view assetName, int32_t level, bool isDouble);
};

}  // namespace stage
