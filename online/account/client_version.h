// The client's version number as the server compares it: the app version text with every "." removed,
// read as a decimal number ("1.0.8" → 108, "1.2" → 12).
#pragma once

#include <optional>
#include <string_view>

namespace online {

class ClientVersion {
public:
    // Nothing for a text that is not digits and dots only, has no digit, or does not fit an int.
    static std::optional<int> Number(std::string_view appVersion);
    // Whether the server refuses this client: a version that cannot be read counts as too old, so an
    // odd build asks for the store rather than playing against tables it may not match.
    static bool TooOld(std::string_view appVersion, int serverVersion);
};

}  // namespace online
