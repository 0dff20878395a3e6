// Moving the maintenance window from the server's zone into the player's.
#include "online/account/maintenance_window.h"

#include <charconv>

#include "engine/text/local_time.h"
#include "engine/text/text_format.h"

namespace online {

namespace {

std::optional<int> Digits(std::string_view text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<std::chrono::minutes> MaintenanceWindow::ReadClockTime(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3) return std::nullopt;
    const auto h = Digits(text.substr(0, colon));
    const auto m = Digits(text.substr(colon + 1));
    if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59) return std::nullopt;
    return std::chrono::minutes(*h * 60 + *m);
}

std::optional<MaintenanceTimes> MaintenanceWindow::Local(std::string_view start, std::string_view end,
                                                         const engine::TimeZone& local,
                                                         std::chrono::system_clock::time_point now) {
    const auto s = ReadClockTime(start);
    const auto e = ReadClockTime(end);
    if (!s || !e) return std::nullopt;
    const std::chrono::seconds to = local.OffsetAt(now);
    const auto ls = engine::ShiftClockTime(*s, kServerOffset, to);
    const auto le = engine::ShiftClockTime(*e, kServerOffset, to);
    return MaintenanceTimes{static_cast<int>(ls.count() / 60), static_cast<int>(ls.count() % 60),
                            static_cast<int>(le.count() / 60), static_cast<int>(le.count() % 60)};
}

std::string MaintenanceWindow::Message(const std::string& pattern, const MaintenanceTimes& t) {
    return engine::FormatText(pattern, t.startHour, t.startMinute, t.endHour, t.endMinute);
}

}  // namespace online
