// The version check, the maintenance window and the operator's configuration keys behind them.
// During maintenance version_check answers version 0 (content address still filled) and every
// endpoint but the version check and CheckingInfo is refused with CHECK_MAINTENANCE.
#pragma once

#include "online/protocol/answer_records.h"
#include "server/service/outcome.h"
#include "server/service/server_context.h"

namespace server {

namespace config_keys {
inline constexpr const char* kVersion = "version";
inline constexpr const char* kCdn = "cdn";
inline constexpr const char* kCdnIndex = "cdn_index";
inline constexpr const char* kIsAlpha = "is_alpha";
inline constexpr const char* kMaintenance = "maintenance";  // "on" / "off"
inline constexpr const char* kMaintenanceStart = "maintenance_start";  // "HH:mm", UTC+9
inline constexpr const char* kMaintenanceEnd = "maintenance_end";
}  // namespace config_keys

Outcome<Data::CheckVersion> CheckVersion(ServerContext& ctx);
Outcome<Data::CheckingInfo> CheckingInfo(ServerContext& ctx);
Outcome<bool> InMaintenance(ServerContext& ctx);

// "H:mm" or "HH:mm" with hours 0..23 and minutes 0..59.
bool ValidClockTime(const std::string& text);

}  // namespace server
