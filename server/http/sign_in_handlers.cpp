// Handlers of the open endpoints: version check, maintenance window, sign-in and sign-up.
#include "server/http/game_handlers.h"
#include "server/service/sign_in_service.h"
#include "server/service/version_service.h"

namespace server {

// Fills the handler map under the endpoint names that the frame looks up after its checks. The two
// status endpoints pack the service's outcome directly, while the sign-ins and sign-ups go through
// WithBody, which parses the record, refuses an unreadable one before the service runs and answers
// with the endpoint's own kind.
void AddSignInHandlers(GameHandlers& handlers) {
    using Data::LogInData, Data::SignUpData, Data::PROTOCOLDATA;
    // The record inside the envelope is not read here, so its content cannot make a version check
    // fail.
    handlers["version_check.php"] = [](ServerContext& ctx, const GameCall&) {
        return Packed(PROTOCOLDATA::CHECKVERSION, CheckVersion(ctx));
    };
    handlers["CheckingInfo.php"] = [](ServerContext& ctx, const GameCall&) {
        return Packed(PROTOCOLDATA::CHECKING_INFO, CheckingInfo(ctx));
    };
    // WithBody calls the inner lambda before it returns, so capturing ctx and call by reference is
    // sound.
    handlers["login.php"] = [](ServerContext& ctx, const GameCall& call) {
        return WithBody<LogInData>(call, [&](const LogInData& b) { return LoginZeb(ctx, b, call.ip); });
    };
    handlers["login_google.php"] = [](ServerContext& ctx, const GameCall& call) {
        return WithBody<LogInData>(call, [&](const LogInData& b) { return LoginGoogle(ctx, b, call.ip); });
    };
    handlers["login_guest.php"] = [](ServerContext& ctx, const GameCall& call) {
        return WithBody<LogInData>(call, [&](const LogInData& b) { return LoginGuest(ctx, b, call.ip); });
    };
    handlers["sign_up.php"] = [](ServerContext& ctx, const GameCall& call) {
        return WithBody<SignUpData>(call, [&](const SignUpData& b) { return SignUpZeb(ctx, b); });
    };
    handlers["sign_up_google.php"] = [](ServerContext& ctx, const GameCall& call) {
        return WithBody<SignUpData>(call, [&](const SignUpData& b) { return SignUpGoogle(ctx, b); });
    };
    handlers["sign_up_guest.php"] = [](ServerContext& ctx, const GameCall& call) {
        return WithBody<SignUpData>(call, [&](const SignUpData& b) { return SignUpGuest(ctx, b); });
    };
}

}  // namespace server
