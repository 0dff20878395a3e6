// Push registration: validated, rate-limited per IP, kept by (provider, registration id) because the
// device uid collides (every device without a readable id sends the same one).
#pragma once

#include <string>

#include "server/service/server_context.h"

namespace server {

enum class PushResult { Registered, Invalid, Limited, Failed };

PushResult RegisterPush(ServerContext& ctx, const std::string& uid, const std::string& provider,
                        const std::string& registrationId, const std::string& ip);

}  // namespace server
