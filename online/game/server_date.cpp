// A strict reader of the server's UTC date texts, on the standard calendar types.
#include "online/game/server_date.h"

#include <cctype>
#include <chrono>
#include <cstdio>

namespace online {

namespace {

// Converts between the server's UTC date texts and time points. ParseServerDate reads fixed
// positions through Digits, then an optional fraction and "Z", and gives no value unless the whole
// text fits and names a real date and time. FormatServerDate writes whole seconds in the form the
// parser reads, so a fraction is lost on a round trip.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<TimePoint> ParseServerDate(std::string_view text) {
    using namespace std::chrono;
    int y, mo, d, h, mi, s;
    // The length test comes before the first direct index, as the separators up to position 16 are
    // read unchecked.
    if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
        !Digits(text, 8, 2, d) || (text[10] != ' ' && text[10] != 'T') || !Digits(text, 11, 2, h) ||
        text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s))
        return std::nullopt;
    std::size_t at = 19;
    long long micros = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int places = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            // Digits past the sixth are consumed but dropped: ".5" becomes 500000 and ".1234567"
            // becomes 123456.
            if (places < 6) micros = micros * 10 + (text[at] - '0'), ++places;
            ++at;
        }
        // A point with no digit after it is refused.
        if (places == 0) return std::nullopt;
        while (places++ < 6) micros *= 10;
    }
    if (at < text.size() && text[at] == 'Z') ++at;
    // Anything left over, such as "+09:00", refuses the text.
    if (at != text.size()) return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Digits alone let 2023-02-29 or a second of 60 through; both stop here.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return time_point_cast<system_clock::duration>(sys_days{date} + hours{h} + minutes{mi} + seconds{s} +
                                                   microseconds{micros});
}

std::string FormatServerDate(TimePoint time) {
    using namespace std::chrono;
    // Floor, not truncation, so times before 1970 also go to the earlier second and the clock part
    // below is never negative.
    const auto secs = floor<seconds>(time);
    const auto days = floor<std::chrono::days>(secs);
    const year_month_day date{days};
    const hh_mm_ss clock{secs - days};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

}  // namespace online
