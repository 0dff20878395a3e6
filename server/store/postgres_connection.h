// One libpq connection as an SqlConnection. Parameters are sent typed (int8 for numbers, text for
// text, NULL untyped), so the SQL that SQLite runs runs here unchanged; result columns of int2, int4
// and int8 read as numbers, bool as 0/1 and integral numeric (what SUM of a bigint gives) as numbers,
// everything else as text, NULL as null. Statements are prepared once per connection and kept by
// their text and parameter types.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "server/store/sql_driver.h"

struct pg_conn;

namespace server {

class PgConnection final : public SqlConnection {
public:
    // Connects with a libpq connection string or URI; the message of a failure names no password.
    static StoreResult<std::unique_ptr<PgConnection>> Connect(const std::string& conninfo, bool cacheStatements);
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    StoreResult<SqlRows> Run(std::string_view sql, const std::vector<SqlValue>& params) override;
    StoreStatus Script(std::string_view sql) override;

    // Connected, and outside any transaction: fit to be lent again.
    bool Reusable() const;
    // The link to the server is gone (the server restarted or the network failed).
    bool Lost() const;

private:
    PgConnection(pg_conn* conn, bool cacheStatements) : conn_(conn), cache_(cacheStatements) {}

    pg_conn* conn_;
    bool cache_;
    std::unordered_map<std::string, std::string> prepared_;  // parameter types + text -> statement name
};

// The store code of a SQLSTATE: 23505 Duplicate; 40001, 40P01 and 55P03 Busy; anything else Failed.
StoreCode PgCodeOf(const char* sqlState);

}  // namespace server
