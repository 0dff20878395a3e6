// AdNextFree: adopting a next-free date of a reward ad from the server's text. A text that cannot be
// read keeps the time held before (the ad stays as it was) and is logged with where it came from.
#pragma once

#include <string_view>

#include "online/game/player_records.h"

namespace app {

class AdNextFree {
public:
    // True when `text` was read into `into`.
    static bool Adopt(std::string_view text, online::TimePoint& into, std::string_view where);
};

}  // namespace app
