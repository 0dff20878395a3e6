// Opens the store named on the command line: "sqlite:PATH" today; "postgresql://…" is recognised and
// refused with a clear message until that backend exists.
#pragma once

#include <memory>
#include <string>

#include "server/expected.h"
#include "server/store/store.h"

namespace server {

Expected<std::unique_ptr<Store>> OpenStore(const std::string& address);

}  // namespace server
