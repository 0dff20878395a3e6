// Typed reads of statement rows.
#include <charconv>

#include "server/store/sql_session.h"

namespace server {

// Text is parsed from its leading digits: "12ab" gives 12, while "abc" or a number too large for
// long long gives 0, as NULL does.
long long SqlRows::Int(std::size_t row, std::size_t column) const {
    const SqlValue& v = rows.at(row).at(column);
    if (const auto* n = std::get_if<long long>(&v)) return *n;
    if (const auto* s = std::get_if<std::string>(&v)) {
        long long out = 0;
        std::from_chars(s->data(), s->data() + s->size(), out);
        return out;
    }
    return 0;
}

std::string SqlRows::Text(std::size_t row, std::size_t column) const {
    // at() throws std::out_of_range for a missing row or column, so callers test empty() before
    // reading row 0.
    const SqlValue& v = rows.at(row).at(column);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* n = std::get_if<long long>(&v)) return std::to_string(*n);
    return {};
}

bool SqlRows::IsNull(std::size_t row, std::size_t column) const {
    return std::holds_alternative<std::nullptr_t>(rows.at(row).at(column));
}

}  // namespace server
