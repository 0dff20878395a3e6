// Route registration per endpoint family on one HTTPS server: the game endpoints (POST of an
// envelope to the file name), the account service, push registration and the content files.
#pragma once

#include <string>

#include "server/http/request_log.h"
#include "server/service/server_context.h"

namespace httplib {
class Server;
}

namespace server {

inline constexpr const char* kAccountServicePath = "/zeb.module.Series9/zeb.Series9.basic.php";
inline constexpr const char* kPushRegisterPath = "/push/register";
inline constexpr const char* kContentPrefix = "/content/";
// Request bodies above this size are refused with an ERROR envelope, not read further.
inline constexpr size_t kGameBodyLimit = 16 * 1024;

void AddGameRoutes(httplib::Server& http, ServerContext& ctx, RequestLog& log);
void AddAccountRoutes(httplib::Server& http, ServerContext& ctx, RequestLog& log);
void AddPushRoutes(httplib::Server& http, ServerContext& ctx, RequestLog& log);
// An empty folder serves no content.
void AddContentRoutes(httplib::Server& http, const std::string& contentDir, RequestLog& log);

}  // namespace server
