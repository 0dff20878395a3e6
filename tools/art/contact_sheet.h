// One PNG that shows many pictures at their own size, each over a checker board (so transparency
// shows) with its label above it, laid out in rows: for looking at all the artwork at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rhythm_art {

struct SheetItem {
    std::string label;
    std::vector<std::uint8_t> png;
};

// False, with `error` naming the item, when a PNG cannot be read.
bool DrawContactSheet(const std::vector<SheetItem>& items, std::vector<std::uint8_t>& png, std::string& error);

}  // namespace rhythm_art
