// RemainTime: the countdown text of a reward ad that is not free yet. Under an hour it is minutes and
// seconds ("RemainTime {0:00}:{1:00}"), from an hour on hours, minutes and seconds
// ("RemainTime {0}:{1:00}:{2:00}"); the patterns are the string table's texts of those keys. The hours
// are the whole hours left (25 hours show 25), so a wait of a day or more never reads as a short one.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace app {

class RemainTime {
public:
    static constexpr std::string_view kShortKey = "RemainTime {0:00}:{1:00}";
    static constexpr std::string_view kLongKey = "RemainTime {0}:{1:00}:{2:00}";

    // The text for `remaining` (> 0; a part second counts as nothing).
    static std::string Format(std::chrono::milliseconds remaining, std::string_view shortPattern,
                              std::string_view longPattern);
};

}  // namespace app
