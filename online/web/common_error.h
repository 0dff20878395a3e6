// The one way every receiver shows a server error: the string-table text of "Error." + the code's name
// (or its digits for a code without one); the maintenance code quits the game on dismissal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "online/protocol/packets.h"

namespace online {

// The code's name ("LackOfGoods"), or nothing for a value without one.
std::optional<std::string_view> ErrorCodeName(Data::ERRORCODE code);
// "Error." + the name, or "Error." + the decimal digits.
std::string ErrorKey(Data::ERRORCODE code);

// For an ERROR answer: shows it through GameMgr.OpenErrorPopup and returns true; any other kind is
// left alone (false). An unreadable Error record shows as code 0.
bool ShowCommonError(const Data::RecvPacket& packet);

}  // namespace online
