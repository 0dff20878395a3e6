// Envelope writers and readers on the JSON record layer.
#include "online/protocol/envelope.h"

namespace Data {

// Turns typed records into envelope text and back: the body is serialized first, then placed as a
// string inside the outer record, so a reader parses twice.
std::string MakePacket(PROTOCOLDATA kind, const Identity& identity, std::string body) {
    SendPacket packet;
    packet.eDType = kind;
    packet.LType = identity.loginType;
    packet.Key = identity.gameId;
    packet.SKey = identity.sessionKey;
    packet.strJson = std::move(body);
    return engine::WriteRecord(packet);
}

std::optional<SendPacket> ReadSendPacket(std::string_view text) { return engine::ReadRecord<SendPacket>(text); }

std::optional<RecvPacket> MakeJsonToPacketData(std::string_view text) { return engine::ReadRecord<RecvPacket>(text); }

std::string WriteRecvPacket(const RecvPacket& packet) { return engine::WriteRecord(packet); }

RecvPacket MakeErrorPacket(ERRORCODE code, std::string sub) {
    return MakeAnswerPacket(PROTOCOLDATA::ERROR, Error{code, std::move(sub)});
}

// The kind is checked before strJson is parsed, because the lenient reader could otherwise take
// another answer's JSON object for an Error with default fields.
std::optional<Error> ReadError(const RecvPacket& packet) {
    if (packet.eDType != PROTOCOLDATA::ERROR) return std::nullopt;
    return engine::ReadRecord<Error>(packet.strJson);
}

}  // namespace Data
