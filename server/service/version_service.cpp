// Version and maintenance answers from the store's configuration.
#include "server/service/version_service.h"

#include <charconv>

namespace server {
namespace {

// Turns the operator's text values into typed answers: a number or time that is unset or malformed
// falls back to a default, while a failed store read refuses the request. ToInt accepts a value
// only if the whole text is a number that fits an int, so "12a" and an empty text give nothing.
// CheckVersion builds its full answer first and then lets InMaintenance override the version.
std::optional<int> ToInt(const std::string& text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

// The size test forces two minute digits: "9:05" has its colon at 1 and size 4, "12:5" has it at 2
// but size 4 instead of 5 and fails.
bool ValidClockTime(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon < 1 || colon > 2 || text.size() != colon + 3) return false;
    const auto h = ToInt(text.substr(0, colon));
    const auto m = ToInt(text.substr(colon + 1));
    return h && m && *h >= 0 && *h <= 23 && *m >= 0 && *m <= 59;
}

// Only the exact text "on" starts maintenance; an unset flag or any other spelling counts as off.
Outcome<bool> InMaintenance(ServerContext& ctx) {
    auto flag = ctx.store.GetConfig(config_keys::kMaintenance);
    if (!flag.ok()) return StoreRefusal(flag.code());
    return flag.value().value_or("off") == "on";
}

Outcome<Data::CheckVersion> CheckVersion(ServerContext& ctx) {
    Data::CheckVersion answer;
    auto read = [&](const char* key) { return ctx.store.GetConfig(key); };
    auto version = read(config_keys::kVersion);
    auto cdn = read(config_keys::kCdn);
    auto index = read(config_keys::kCdnIndex);
    auto alpha = read(config_keys::kIsAlpha);
    for (const auto* r : {&version, &cdn, &index, &alpha})
        if (!r->ok()) return StoreRefusal(r->code());
    // Unset, every client version is accepted (version numbers start at 1).
    answer.version = version.value() ? ToInt(*version.value()).value_or(1) : 1;
    answer.CDN = cdn.value() ? *cdn.value() : ctx.settings.public_base_url + "content/";
    answer.CDNIndex = index.value() ? ToInt(*index.value()).value_or(0) : 0;
    answer.isAlpha = alpha.value() ? ToInt(*alpha.value()).value_or(0) : 0;
    auto maintenance = InMaintenance(ctx);
    if (!maintenance.ok()) return maintenance.refusal();
    // Done last, so it replaces even a configured version.
    if (maintenance.value()) answer.version = 0;
    return answer;
}

Outcome<Data::CheckingInfo> CheckingInfo(ServerContext& ctx) {
    auto start = ctx.store.GetConfig(config_keys::kMaintenanceStart);
    auto end = ctx.store.GetConfig(config_keys::kMaintenanceEnd);
    if (!start.ok()) return StoreRefusal(start.code());
    if (!end.ok()) return StoreRefusal(end.code());
    Data::CheckingInfo answer;
    // Start and end fall back separately, so one bad time leaves the other as configured.
    answer.start = start.value() && ValidClockTime(*start.value()) ? *start.value() : "0:00";
    answer.end = end.value() && ValidClockTime(*end.value()) ? *end.value() : "0:00";
    return answer;
}

}  // namespace server
