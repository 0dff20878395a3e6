// Date texts through the date library's parser; the layout is checked first, since the parser
// would also take one-digit fields and trailing text.
#include "engine/text/date_text.h"

#include <date/date.h>

#include <cctype>
#include <sstream>

namespace engine {
namespace {

// Reads and writes the date and clock texts without keeping any state. Both parsers first compare
// the text with a fixed shape through HasShape, and only then convert digits by position; a text
// that does not fit gives nullopt. For a full date the fraction and the "Z" are read by hand, and
// the date library decides whether the day and time exist. The cast is needed because std::isdigit
// is undefined for negative char values.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// `shape`: 'd' a digit, any other character itself; '?' a space or a "T".
bool HasShape(std::string_view text, std::string_view shape) {
    // Equal lengths let one index serve both texts, and they rule out anything before or after the
    // shape.
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const char s = shape[i], c = text[i];
        if (s == 'd' ? !IsDigit(c) : s == '?' ? c != ' ' && c != 'T' : c != s) return false;
    }
    return true;
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> ParseUtcDateTime(std::string_view text) {
    using namespace std::chrono;
    constexpr size_t kWhole = 19;  // "yyyy-MM-dd HH:mm:ss"
    if (text.size() < kWhole || !HasShape(text.substr(0, kWhole), "dddd-dd-dd?dd:dd:dd")) return std::nullopt;
    std::string_view rest = text.substr(kWhole);
    microseconds fraction{0};
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        // Digits past the sixth are counted but not added, and missing ones are made up with
        // zeros: ".5" becomes 500000 microseconds, ".1234567" becomes 123456. A point with no
        // digit after it is refused.
        int places = 0;
        long long micros = 0;
        for (; !rest.empty() && IsDigit(rest.front()); rest.remove_prefix(1), ++places)
            if (places < 6) micros = micros * 10 + (rest.front() - '0');
        if (places == 0) return std::nullopt;
        for (int p = places; p < 6; ++p) micros *= 10;
        fraction = microseconds{micros};
    }
    // Only a single capital "Z" may remain here; an offset such as "+01:00" is left over and
    // refused below.
    if (rest == "Z") rest.remove_prefix(1);
    if (!rest.empty()) return std::nullopt;

    std::string whole(text.substr(0, kWhole));
    whole[10] = ' ';
    std::istringstream in(whole);
    date::sys_seconds seconds;
    in >> date::parse("%Y-%m-%d %H:%M:%S", seconds);
    if (in.fail()) return std::nullopt;
    return time_point_cast<system_clock::duration>(seconds + fraction);
}

std::string FormatUtcDateTime(std::chrono::system_clock::time_point time) {
    // Floor goes to the earlier second before 1970 too: half a second before the epoch prints as
    // 1969-12-31 23:59:59.
    return date::format("%Y-%m-%d %H:%M:%S", std::chrono::floor<std::chrono::seconds>(time));
}

std::optional<std::chrono::minutes> ParseClockTime(std::string_view text) {
    if (!HasShape(text, "d:dd") && !HasShape(text, "dd:dd")) return std::nullopt;
    const size_t colon = text.find(':');
    int hours = 0;
    // The shape check has left only digits here, one or two of them: "9:05" gives 9 hours and 5
    // minutes, 545 minutes in all.
    for (char c : text.substr(0, colon)) hours = hours * 10 + (c - '0');
    const int minutes = (text[colon + 1] - '0') * 10 + (text[colon + 2] - '0');
    if (hours > 23 || minutes > 59) return std::nullopt;
    return std::chrono::hours{hours} + std::chrono::minutes{minutes};
}

}  // namespace engine
