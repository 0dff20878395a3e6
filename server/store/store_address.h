// The --store address: "sqlite:PATH" or a libpq URI ("postgresql://…" or "postgres://…"). A URI may
// carry a password, so every message names the address as Shown() gives it, never as typed.
#pragma once

#include <optional>
#include <string>

#include "base/result.h"

namespace server {

bool IsPostgresAddress(const std::string& address);

// The address with any password replaced by "***" (in the user part or as a password= parameter).
std::string ShownAddress(const std::string& address);

struct PostgresAddress {
    std::string conninfo;  // what libpq is given: the URI without this server's own parameters
    std::optional<int> poolSize;  // "pool=N", 1..1000
};

// Takes this server's own parameter ("pool") out of a PostgreSQL URI; libpq refuses unknown ones.
base::Result<PostgresAddress> ParsePostgresAddress(const std::string& uri);

}  // namespace server
