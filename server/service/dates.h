// Date texts of the protocol: "yyyy-MM-dd HH:mm:ss" in UTC without a zone designator, and the UTC
// calendar day "yyyy-MM-dd" that attendance and daily periods compare.
#pragma once

#include <string>

namespace server {

std::string FormatDateTime(long long unixSeconds);
std::string FormatDay(long long unixSeconds);

}  // namespace server
