// The game endpoints: every answer is HTTP 200 with an envelope (business refusals are ERROR
// envelopes), except a transient store failure after a full rollback, which answers 503 so that the
// game's resend is safe. Checks in order: body size, maintenance, envelope shape and kind, session.
#include <httplib.h>

#include <chrono>
#include <functional>

#include "online/protocol/endpoints.h"
#include "online/protocol/envelope.h"
#include "server/http/routes.h"
#include "server/service/nickname_service.h"
#include "server/service/session_service.h"
#include "server/service/sign_in_service.h"
#include "server/service/version_service.h"

namespace server {
namespace {

using Data::ERRORCODE;
using Data::PROTOCOLDATA;

struct Call {
    const Data::Endpoint& endpoint;
    const Data::SendPacket& packet;
    const PlayerRow* player;  // set for endpoints that need a session
    const std::string& ip;
};

using Answer = Outcome<Data::RecvPacket>;

template <class T>
Answer Packed(PROTOCOLDATA kind, const Outcome<T>& outcome) {
    if (!outcome.ok()) return outcome.refusal();
    return Data::MakeAnswerPacket(kind, outcome.value());
}

template <class Body, class Run>
Answer WithBody(const Call& call, Run run) {
    const auto body = engine::ReadRecord<Body>(call.packet.strJson);
    if (!body) return Refuse(ERRORCODE::Unauthorized);
    return Packed(call.endpoint.kind, run(*body));
}

Answer Dispatch(ServerContext& ctx, const Call& call) {
    const std::string_view name = call.endpoint.name;
    if (name == "version_check.php") return Packed(PROTOCOLDATA::CHECKVERSION, CheckVersion(ctx));
    if (name == "CheckingInfo.php") return Packed(PROTOCOLDATA::CHECKING_INFO, CheckingInfo(ctx));
    using Data::LogInData, Data::SignUpData;
    if (name == "login.php") return WithBody<LogInData>(call, [&](const LogInData& b) { return LoginZeb(ctx, b, call.ip); });
    if (name == "login_google.php")
        return WithBody<LogInData>(call, [&](const LogInData& b) { return LoginGoogle(ctx, b, call.ip); });
    if (name == "login_guest.php")
        return WithBody<LogInData>(call, [&](const LogInData& b) { return LoginGuest(ctx, b, call.ip); });
    if (name == "sign_up.php") return WithBody<SignUpData>(call, [&](const SignUpData& b) { return SignUpZeb(ctx, b); });
    if (name == "sign_up_google.php")
        return WithBody<SignUpData>(call, [&](const SignUpData& b) { return SignUpGoogle(ctx, b); });
    if (name == "sign_up_guest.php")
        return WithBody<SignUpData>(call, [&](const SignUpData& b) { return SignUpGuest(ctx, b); });
    if (name == "check_nickname.php") {
        const auto body = engine::ReadRecord<Data::NickName>(call.packet.strJson);
        if (!body) return Refuse(ERRORCODE::Unauthorized);
        const auto checked = CheckNickname(ctx, *call.player, *body);
        if (!checked.ok()) return checked.refusal();
        return Data::RecvPacket{PROTOCOLDATA::CHECK_NICKNAME, "{}"};
    }
    if (name == "sign_up_nickname.php")
        return WithBody<Data::NickName>(call, [&](const Data::NickName& b) { return SetNickname(ctx, *call.player, b); });
    // The game endpoints that come with the play, shop and reward services: routed and checked, but
    // not served by this build.
    return Refusal{ERRORCODE::DB_UPDATEFail, {}, false};
}

Answer Handle(ServerContext& ctx, const Data::Endpoint& endpoint, const httplib::Request& req, long long& playerId) {
    if (req.body.size() > kGameBodyLimit) return Refuse(ERRORCODE::Unauthorized);
    const bool alwaysOpen = endpoint.kind == PROTOCOLDATA::CHECKVERSION || endpoint.kind == PROTOCOLDATA::CHECKING_INFO;
    if (!alwaysOpen) {
        const auto maintenance = InMaintenance(ctx);
        if (!maintenance.ok()) return maintenance.refusal();
        if (maintenance.value()) return Refuse(ERRORCODE::CHECK_MAINTENANCE);
    }
    const auto packet = Data::ReadSendPacket(req.body);
    if (!packet || packet->eDType != endpoint.kind) return Refuse(ERRORCODE::Unauthorized);
    std::optional<PlayerRow> player;
    if (endpoint.needsSession) {
        auto session = Authenticate(ctx, packet->Key, packet->SKey, req.remote_addr);
        if (!session.ok()) return session.refusal();
        player = session.value();
        playerId = player->id;
    }
    Answer answer = Dispatch(ctx, Call{endpoint, *packet, player ? &*player : nullptr, req.remote_addr});
    if (answer.ok() && playerId == 0 && (endpoint.kind == PROTOCOLDATA::LOGIN || endpoint.kind == PROTOCOLDATA::SIGNUP)) {
        if (auto result = engine::ReadRecord<Data::LoginDataResult>(answer.value().strJson)) playerId = result->GameID_Number;
    }
    return answer;
}

void Serve(ServerContext& ctx, RequestLog& log, const Data::Endpoint& endpoint, const httplib::Request& req,
           httplib::Response& res) {
    const auto started = std::chrono::steady_clock::now();
    long long playerId = 0;
    std::optional<Answer> answer;
    try {
        answer.emplace(Handle(ctx, endpoint, req, playerId));
    } catch (...) {
        answer.emplace(Refusal{ERRORCODE::DB_UPDATEFail, {}, false});
    }
    int result = 0;
    Data::RecvPacket packet;
    if (answer->ok()) {
        packet = answer->value();
    } else {
        result = static_cast<int>(answer->refusal().code);
        packet = Data::MakeErrorPacket(answer->refusal().code, answer->refusal().sub);
    }
    const bool transient = !answer->ok() && answer->refusal().transient;
    res.status = transient ? 503 : 200;
    res.set_content(Data::WriteRecvPacket(packet), "application/json; charset=utf-8");
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char timing[32];
    std::snprintf(timing, sizeof timing, "%.1f", ms);
    log.Write("endpoint=" + std::string(endpoint.name) + " player=" + std::to_string(playerId) + " result=" +
              std::to_string(result) + (transient ? " status=503" : "") + " ms=" + timing);
}

}  // namespace

void AddGameRoutes(httplib::Server& http, ServerContext& ctx, RequestLog& log) {
    for (const auto& endpoint : Data::kEndpoints) {
        // Routes are regular expressions: the dot of ".php" must match only a dot.
        std::string pattern = "/";
        for (char c : endpoint.name) {
            if (c == '.') pattern += '\\';
            pattern += c;
        }
        http.Post(pattern, [&ctx, &log, &endpoint](const httplib::Request& req, httplib::Response& res) {
            Serve(ctx, log, endpoint, req, res);
        });
    }
}

}  // namespace server
