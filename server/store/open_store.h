// Opens the store named on the command line: "sqlite:PATH" or a libpq URI "postgresql://…"
// ("postgres://…" too), which may end in "pool=N" (connections at most; default `poolSize`, the
// server's worker threads). Messages name the address without its password.
#pragma once

#include <memory>
#include <string>

#include "base/result.h"
#include "server/store/store.h"

namespace server {

base::Result<std::unique_ptr<Store>> OpenStore(const std::string& address, int poolSize = 16);

}  // namespace server
