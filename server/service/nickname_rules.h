// Nickname rules, in the order the game applies them: length 2..10 in UTF-16 code units, then only
// ASCII letters and digits or letters of category Lo, then the filter table (whole name). Names are
// compared by their key: NFC with ASCII letters folded to lower case.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "online/protocol/protocol_data.h"

namespace server {

// The comparison key; nothing for text that is not valid UTF-8.
std::optional<std::string> NicknameKey(const std::string& nickname);

// ERRORCODE::None when the name passes the length, character and filter rules (not uniqueness).
Data::ERRORCODE CheckNicknameRules(const std::string& nickname, const std::set<std::string>& filterKeys);

}  // namespace server
