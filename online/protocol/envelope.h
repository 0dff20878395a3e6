// Building and reading envelopes: the body record's JSON text goes into strJson as a string (never a
// nested object), and the readers are lenient by the record rules; nothing here throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/json_record.h"
#include "online/protocol/packets.h"

namespace Data {

// The identity stamped on every request; before the first sign-in it is None, "" and 0.
struct Identity {
    LOGIN_TYPE loginType = LOGIN_TYPE::None;
    std::string gameId;
    int sessionKey = 0;
};

// The JSON text of a request envelope; body is the body record's text, or "" for empty bodies.
std::string MakePacket(PROTOCOLDATA kind, const Identity& identity, std::string body);

template <engine::JsonRecord T>
std::string MakePacket(PROTOCOLDATA kind, const Identity& identity, const T& body) {
    return MakePacket(kind, identity, engine::WriteRecord(body));
}

// Nothing when the text is not a JSON object.
std::optional<SendPacket> ReadSendPacket(std::string_view text);
std::optional<RecvPacket> MakeJsonToPacketData(std::string_view text);

std::string WriteRecvPacket(const RecvPacket& packet);

RecvPacket MakeErrorPacket(ERRORCODE code, std::string sub = {});

template <engine::JsonRecord T>
RecvPacket MakeAnswerPacket(PROTOCOLDATA kind, const T& answer) {
    return RecvPacket{kind, engine::WriteRecord(answer)};
}

// The Error record of an ERROR answer; nothing for any other kind or an unreadable record.
std::optional<Error> ReadError(const RecvPacket& packet);

}  // namespace Data
