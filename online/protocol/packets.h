// The envelopes: every request is a SendPacket whose body record travels as JSON text inside strJson,
// every answer a RecvPacket carrying the answer record (or an Error) the same way.
#pragma once

#include <string>

#include "engine/codec/json_record.h"
#include "online/protocol/protocol_data.h"

namespace Data {

struct SendPacket {
    PROTOCOLDATA eDType = PROTOCOLDATA::NONE;
    LOGIN_TYPE LType = LOGIN_TYPE::None;
    std::string Key;
    int SKey = 0;
    std::string strJson;
};
RECORD_FIELDS(SendPacket, eDType, LType, Key, SKey, strJson)

struct RecvPacket {
    PROTOCOLDATA eDType = PROTOCOLDATA::NONE;
    std::string strJson;
};
RECORD_FIELDS(RecvPacket, eDType, strJson)

struct Error {
    ERRORCODE eErrorCode = ERRORCODE::None;
    std::string eErrorCode_sub;
};
RECORD_FIELDS(Error, eErrorCode, eErrorCode_sub)

}  // namespace Data
