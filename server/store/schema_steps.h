// The schema as an ordered list of migrations, and the one procedure that applies those above the
// stored version. Both backends run the same step texts; PostgreSQL gets the generated-id spelling.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"
#include "server/store/sql_driver.h"

namespace server::schema {

std::span<const std::string_view> Migrations();

// A step as PostgreSQL spells it: "INTEGER PRIMARY KEY" (SQLite's generated row id) becomes a
// 64-bit identity column that also accepts explicit ids, as SQLite's does.
std::string ForPostgres(std::string_view step);

// Applies the steps above the stored version, each with its version mark in one transaction opened by
// `begin`, oldest first. Refuses a database whose version is newer than this server. The caller keeps
// other servers from migrating at the same time (SQLite: BEGIN IMMEDIATE; PostgreSQL: an advisory
// lock), so the version read inside the transaction is the one the step applies to.
base::Status Apply(SqlConnection& connection, std::string_view begin,
                     const std::function<std::string(std::string_view)>& dialect);

}  // namespace server::schema
