// Push registration: a form (URL-encoded or multipart) with uid, provider and id; "OK" on success.
#include <httplib.h>

#include "server/http/routes.h"
#include "server/service/push_service.h"

namespace server {
namespace {

// Answers a push registration by reading three form fields, handing them with the peer address to
// RegisterPush, and turning its result into a status, a short text and a log word. A multipart
// part wins over a URL-encoded parameter of the same name, and an absent field is passed on as an
// empty string.
std::string FormValue(const httplib::Request& req, const std::string& name) {
    if (req.has_file(name)) return req.get_file_value(name).content;
    if (req.has_param(name)) return req.get_param_value(name);
    return {};
}

}  // namespace

void AddPushRoutes(httplib::Server& http, ServerContext& ctx, RequestLog& log) {
    http.Post("/push/register", [&ctx, &log](const httplib::Request& req, httplib::Response& res) {
        const auto result = RegisterPush(ctx, FormValue(req, "uid"), FormValue(req, "provider"), FormValue(req, "id"),
                                         req.remote_addr);
        // The result's numeric value picks the row, so the rows must keep the order of that enum:
        // value 2 gives 429, "busy" and the log word "limited".
        static constexpr struct {
            int status;
            const char* text;
            const char* name;
        } kReplies[] = {{200, "OK", "registered"}, {400, "invalid", "invalid"}, {429, "busy", "limited"}, {503, "busy", "failed"}};
        const auto& reply = kReplies[static_cast<int>(result)];
        res.status = reply.status;
        res.set_content(reply.text, "text/plain; charset=utf-8");
        log.Write(std::string("endpoint=push/register result=") + reply.name);
    });
}

}  // namespace server
