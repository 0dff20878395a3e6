// Store address parsing and password scrubbing.
#include "server/store/store_address.h"

#include <charconv>
#include <vector>

namespace server {
namespace {

// Empty pieces are kept: "a&&b" gives "a", "" and "b", and an empty text gives one empty piece, so
// Join with the same separator rebuilds the text exactly.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(by, start);
        // After the last separator end is npos, and substr cuts the huge count down to the rest of
        // the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string Join(const std::vector<std::string>& parts, char by) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out.push_back(by);
        out += parts[i];
    }
    return out;
}

}  // namespace

bool IsPostgresAddress(const std::string& address) {
    return address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
}

std::string ShownAddress(const std::string& address) {
    if (!IsPostgresAddress(address)) return address;
    std::string shown = address;
    const auto authorityStart = shown.find("://") + 3;
    const auto authorityEnd = shown.find_first_of("/?", authorityStart);
    // Searching backwards from the end of the authority ignores an "@" in the path or query. In
    // "bob:pw@host:5432" the first colon lies before the "@", giving "bob:***@host:5432"; without
    // an "@", a port's colon is left alone.
    const auto at = shown.rfind('@', authorityEnd == std::string::npos ? shown.size() : authorityEnd);
    if (at != std::string::npos && at >= authorityStart) {
        const auto colon = shown.find(':', authorityStart);
        if (colon != std::string::npos && colon < at) shown.replace(colon + 1, at - colon - 1, "***");
    }
    const auto query = shown.find('?');
    if (query == std::string::npos) return shown;
    auto params = Split(shown.substr(query + 1), '&');
    for (auto& p : params)
        if (p.rfind("password=", 0) == 0) p = "password=***";
    return shown.substr(0, query + 1) + Join(params, '&');
}

base::Result<PostgresAddress> ParsePostgresAddress(const std::string& uri) {
    PostgresAddress out;
    const auto query = uri.find('?');
    if (query == std::string::npos) {
        out.conninfo = uri;
        return out;
    }
    std::vector<std::string> kept;
    for (const auto& p : Split(uri.substr(query + 1), '&')) {
        if (p.rfind("pool=", 0) != 0) {
            if (!p.empty()) kept.push_back(p);
            continue;
        }
        const std::string value = p.substr(5);
        int n = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // from_chars stops at the first character that is not part of the number, so "8x" leaves
        // end short of the text; a value too large for int sets ec.
        if (value.empty() || ec != std::errc{} || end != value.data() + value.size() || n < 1 || n > 1000)
            return base::Error{"--store " + ShownAddress(uri) + ": pool= expects a number of connections, 1 to 1000"};
        // When pool= is repeated, the last value wins, but each one must be valid.
        out.poolSize = n;
    }
    // The "?" goes too when nothing is kept: "db?pool=8" becomes "db".
    out.conninfo = uri.substr(0, query) + (kept.empty() ? "" : "?" + Join(kept, '&'));
    return out;
}

}  // namespace server
