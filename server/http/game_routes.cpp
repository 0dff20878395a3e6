// The game endpoints: every answer is HTTP 200 with an envelope (business refusals are ERROR
// envelopes), except a transient store failure after a full rollback, which answers 503 so that the
// game's resend is safe. Checks in order: body size, maintenance, envelope shape and kind, session.
#include <httplib.h>

#include <chrono>
#include <functional>

#include "online/protocol/answer_records.h"
#include "server/http/game_handlers.h"
#include "server/http/routes.h"
#include "server/service/session_service.h"
#include "server/service/version_service.h"

namespace server {
namespace {

using Data::ERRORCODE;
using Data::PROTOCOLDATA;

// An endpoint of the catalogue without a handler (every one has one today) would pass every check of
// the frame and then answer DB_UPDATEFail: routed, never silently accepted.
GameAnswer NotServedYet() { return Refusal{ERRORCODE::DB_UPDATEFail, {}, false}; }

GameAnswer Handle(ServerContext& ctx, const GameHandlers& handlers, const Data::Endpoint& endpoint,
                  const httplib::Request& req, long long& playerId) {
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
    const auto handler = handlers.find(endpoint.name);
    GameAnswer answer = handler == handlers.end()
                            ? NotServedYet()
                            : handler->second(ctx, GameCall{endpoint, *packet, player ? &*player : nullptr, req.remote_addr});
    if (answer.ok() && playerId == 0 && (endpoint.kind == PROTOCOLDATA::LOGIN || endpoint.kind == PROTOCOLDATA::SIGNUP)) {
        if (auto result = engine::ReadRecord<Data::LoginDataResult>(answer.value().strJson)) playerId = result->GameID_Number;
    }
    return answer;
}

void Serve(ServerContext& ctx, const GameHandlers& handlers, RequestLog& log, const Data::Endpoint& endpoint,
           const httplib::Request& req, httplib::Response& res) {
    const auto started = std::chrono::steady_clock::now();
    long long playerId = 0;
    std::optional<GameAnswer> answer;
    try {
        answer.emplace(Handle(ctx, handlers, endpoint, req, playerId));
    } catch (...) {
        answer.emplace(Refusal{ERRORCODE::DB_UPDATEFail, {}, false});
    }
    int result = 0;
    Data::RecvPacket packet;
    const Refusal refused = answer->refusal();
    if (answer->ok()) {
        packet = answer->value();
    } else {
        result = static_cast<int>(refused.code);
        packet = Data::MakeErrorPacket(refused.code, refused.sub);
    }
    const bool transient = !answer->ok() && refused.transient;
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
    // Shared by every route for the life of the server.
    static const GameHandlers handlers = [] {
        GameHandlers h;
        AddSignInHandlers(h);
        AddNicknameHandlers(h);
        AddEconomyHandlers(h);
        AddPlayHandlers(h);
        return h;
    }();
    for (const auto& endpoint : Data::kEndpoints) {
        // Routes are regular expressions: the dot of ".php" must match only a dot.
        std::string pattern = "/";
        for (char c : endpoint.name) {
            if (c == '.') pattern += '\\';
            pattern += c;
        }
        http.Post(pattern, [&ctx, &log, &endpoint](const httplib::Request& req, httplib::Response& res) {
            Serve(ctx, handlers, log, endpoint, req, res);
        });
    }
}

}  // namespace server
