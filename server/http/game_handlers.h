// Game endpoint handlers, registered per endpoint family by file name. The frame (game_routes.cpp)
// has already checked size, maintenance, envelope shape, kind and session; a handler reads its body
// record and runs the service.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "online/protocol/endpoints.h"
#include "online/protocol/envelope.h"
#include "server/service/outcome.h"
#include "server/service/server_context.h"

namespace server {

struct GameCall {
    const Data::Endpoint& endpoint;
    const Data::SendPacket& packet;
    const PlayerRow* player;  // set for endpoints that need a session
    const std::string& ip;
};

using GameAnswer = Outcome<Data::RecvPacket>;
using GameHandler = std::function<GameAnswer(ServerContext&, const GameCall&)>;
using GameHandlers = std::map<std::string_view, GameHandler>;

// An answer record in an envelope of the given kind, or the refusal as it was.
template <class T>
GameAnswer Packed(Data::PROTOCOLDATA kind, const Outcome<T>& outcome) {
    if (!outcome.ok()) return outcome.refusal();
    return Data::MakeAnswerPacket(kind, outcome.value());
}

// Reads the body record (a body that is not a JSON object is refused with 6), runs `run` on it and
// answers with the endpoint's kind.
template <class Body, class Run>
GameAnswer WithBody(const GameCall& call, Run run) {
    const auto body = engine::ReadRecord<Body>(call.packet.strJson);
    if (!body) return Refuse(Data::ERRORCODE::Unauthorized);
    return Packed(call.endpoint.kind, run(*body));
}

// Version check, maintenance window, the three sign-ins and the three sign-ups.
void AddSignInHandlers(GameHandlers& handlers);
// The nickname check and the nickname step.
void AddNicknameHandlers(GameHandlers& handlers);
// Events, ads, song list and unlocks, attendance, quests and claims, shop and its limits, coupons.
void AddEconomyHandlers(GameHandlers& handlers);
// Play start, play end, best scores, the SSS reward list.
void AddPlayHandlers(GameHandlers& handlers);

}  // namespace server
