// One connection inside one transaction, as the game services see it. Statements are written once, in
// PostgreSQL's placeholder form ($1, $2, ...), and both backends run them; values are always bound,
// never written into the SQL text. The SQL used here keeps to what SQLite and PostgreSQL share:
// INTEGER/BIGINT/TEXT columns, INSERT ... ON CONFLICT ... DO UPDATE, RETURNING, COALESCE, no GREATEST
// or two-argument MAX, booleans as 0/1.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "server/store/store_result.h"

namespace server {

using SqlValue = std::variant<std::nullptr_t, long long, std::string>;

// The rows of one statement (SELECT or RETURNING) and how many rows it inserted, updated or deleted.
struct SqlRows {
    std::vector<std::vector<SqlValue>> rows;
    long long changed = 0;

    bool empty() const { return rows.empty(); }
    std::size_t size() const { return rows.size(); }
    // NULL reads as 0 or ""; a text column read as a number is parsed. Integer columns (and, on
    // PostgreSQL, booleans and whole numerics such as a SUM of BIGINT) arrive as numbers on both
    // backends; parameters are typed there (long long as int8, text as text), so compare a column
    // only with a value of its own kind.
    long long Int(std::size_t row, std::size_t column) const;
    std::string Text(std::size_t row, std::size_t column) const;
    bool IsNull(std::size_t row, std::size_t column) const;
};

class SqlSession {
public:
    virtual ~SqlSession() = default;
    // Runs one statement with its parameters ($1 is params[0]). A unique-key violation is Duplicate,
    // a lock time-out or serialisation failure Busy, anything else Failed; the message names the
    // statement's first words.
    virtual StoreResult<SqlRows> Run(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
};

}  // namespace server
