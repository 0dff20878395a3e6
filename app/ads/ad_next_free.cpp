/*
 * Parses a server date text and writes the caller's time point only after the parse has succeeded,
 * so a bad text leaves the old value and a false result.
 */
#include "app/ads/ad_next_free.h"

#include <string>

#include "engine/core/log.h"
#include "online/game/server_date.h"

namespace app {

bool AdNextFree::Adopt(std::string_view text, online::TimePoint& into, std::string_view where) {
    const auto date = online::ParseServerDate(text);
    if (!date) {
        engine::LogError(std::string(where) + ": an unreadable next-free date \"" + std::string(text) + "\", kept " +
                         online::FormatServerDate(into));
        return false;
    }
    into = *date;
    return true;
}

}  // namespace app
