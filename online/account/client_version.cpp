// Reading the app version text as the server's version number.
#include "online/account/client_version.h"

#include <limits>

namespace online {

// Folds the digits of a version text into one int and compares that with the server's number.
std::optional<int> ClientVersion::Number(std::string_view appVersion) {
    long long value = 0;
    bool digit = false;
    for (char c : appVersion) {
        if (c == '.') continue;
        if (c < '0' || c > '9') return std::nullopt;
        digit = true;
        value = value * 10 + (c - '0');
        // Checked after each digit, so value never exceeds the int range before the next
        // multiplication, and long long cannot overflow however long the text is.
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    if (!digit) return std::nullopt;
    return static_cast<int>(value);
}

bool ClientVersion::TooOld(std::string_view appVersion, int serverVersion) {
    const auto number = Number(appVersion);
    return !number || *number < serverVersion;
}

}  // namespace online
