/*
 * Narrows an asset path to its last component and turns it away unless extension, type letter,
 * level and chosen type all fit; the caller gets back the bare file name, without folders.
 */
#include "stage/player/step_asset_name.h"

#include <algorithm>

#include "stage/global_func.h"

namespace stage {

std::optional<std::string> StepAssetName::Match(std::string_view assetName, int32_t level, bool isDouble) {
    std::string path(assetName);
    std::replace(path.begin(), path.end(), '\\', '/');
    const auto slash = path.rfind('/');
    std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos || std::string_view(fileName).substr(dot) != ".bytes") return std::nullopt;
    const std::string_view stem = std::string_view(fileName).substr(0, dot);
    if (stem.empty() || (stem[0] != 'd' && stem[0] != 's')) return std::nullopt;
    if (GlobalFunc::GetNumber(fileName) != level) return std::nullopt;
    // Only d and s get this far, so anything but d is single.
    if ((stem[0] == 'd') != isDouble) return std::nullopt;
    return fileName;
}

}  // namespace stage
