// What the SQL store needs from a database library: a connection that runs statements (SqlSession)
// and whole scripts, and a driver that lends a connection for one unit of work, inside a transaction
// or not. SqlStore holds the SQL and the row mapping; SQLite and PostgreSQL each bring a driver.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "server/store/sql_session.h"

namespace server {

class SqlConnection : public SqlSession {
public:
    // Several statements separated by ";", without parameters (schema steps, BEGIN, COMMIT).
    virtual StoreStatus Script(std::string_view sql) = 0;
};

enum class TxMode {
    Autocommit,  // one statement, which is its own transaction
    Write,  // one transaction: committed when the work returns Ok, rolled back otherwise
};

class SqlDriver {
public:
    virtual ~SqlDriver() = default;
    // Lends one connection to `work` for its whole run; the work's status is returned, or the
    // failure of beginning or committing. A Busy failure may be retried by the driver first, which
    // runs `work` again (nothing of the first run was applied).
    virtual StoreStatus Transact(TxMode mode, const std::function<StoreStatus(SqlConnection&)>& work) = 0;
    // The statement that locks player $1 at the start of a write transaction; empty when beginning
    // the transaction already excludes every other writer.
    virtual std::string_view PlayerLockSql() const = 0;
};

// The first words of a statement, for messages: enough to say which statement failed, never its
// parameters (which are bound, not part of the text).
inline std::string StatementHead(std::string_view sql) {
    const auto first = sql.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    sql.remove_prefix(first);
    std::size_t end = std::min<std::size_t>(sql.size(), 40);
    if (end < sql.size()) {
        const auto space = sql.substr(0, end).find_last_of(" \t\r\n");
        if (space != std::string_view::npos && space > 0) end = space;
    }
    std::string head(sql.substr(0, end));
    std::replace_if(head.begin(), head.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return head;
}

}  // namespace server
