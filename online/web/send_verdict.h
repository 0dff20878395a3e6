// What a finished request comes to: the answer for the receiver, nothing, or an error popup whose
// dismissal sends the request again. An empty or unreadable 200 answer is a failure when a receiver
// waits for it, and nothing when none does. A pure function of the transfer's end, so every case is testable.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/net/http_outcome.h"
#include "online/protocol/packets.h"

namespace online {

struct SendVerdict {
    enum class Kind { Deliver, Drop, Resend };
    Kind kind = Kind::Drop;
    Data::RecvPacket packet;  // Deliver
    std::string message;      // Resend: the text to show (string-table keys already looked up)
};

// `lookUp` is the string table (returns the key itself when it has none); `hasKey` tells whether it has one.
SendVerdict JudgeTransfer(engine::HttpOutcome outcome, long status, const std::string& errorText,
                          const std::string& body, bool hasReceiver,
                          const std::function<std::string(const std::string&)>& lookUp,
                          const std::function<bool(const std::string&)>& hasKey);

// The string key for a failed transfer: the client's own text when the string table knows it (the fixed
// texts such as "cancelled" or "status 404"), else a fixed key per kind of failure, never libcurl's
// variable wording: "connection failed", "timed out", "address refused", "server error".
std::string TransferErrorKey(engine::HttpOutcome outcome, long status, const std::string& errorText,
                             const std::function<bool(const std::string&)>& hasKey);

// "Request failed (status:{0})." with the number; shown as it is, not looked up.
std::string RequestFailedText(long status);

}  // namespace online
