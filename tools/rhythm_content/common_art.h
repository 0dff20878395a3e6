// The drawn files of the common bundles: every atlas of the stage, the menus and the opening as "<atlas>.png" and
// "<atlas>.json" in its bundle, and every common picture X as "X.png" in bundle X.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace rhythm_content {

struct DrawnFile {
    std::string bundle;
    std::string name;  // the file's name in the bundle
    std::vector<std::uint8_t> bytes;
};

// The files the recipes will make, without drawing them (bundle and name only).
engine::Result<std::vector<DrawnFile>> PlannedCommonArt();
// The same, drawn.
engine::Result<std::vector<DrawnFile>> DrawCommonArt();

}  // namespace rhythm_content
