/*
 * Splits a remaining time into clock parts and picks the pattern by whether a whole hour is left.
 */
#include "app/ads/remain_time.h"

#include "engine/text/text_format.h"

namespace app {

std::string RemainTime::Format(std::chrono::milliseconds remaining, std::string_view shortPattern,
                               std::string_view longPattern) {
    // The cast drops the part second: 3,599,999 ms gives 3599 s, so 59 minutes 59 seconds in the
    // short form.
    const long long total = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    const long long seconds = total < 0 ? 0 : total;
    const long long hours = seconds / 3600;
    const long long minutes = seconds / 60 % 60;
    const long long secs = seconds % 60;
    if (hours <= 0) return engine::FormatText(shortPattern, minutes, secs);
    return engine::FormatText(longPattern, hours, minutes, secs);
}

}  // namespace app
