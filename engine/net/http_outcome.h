// How a transfer ended. Every failure kind is its own value, so no caller mistakes a 404 page, a cut
// download or a cancelled transfer for a success.
#pragma once

namespace engine {

enum class HttpOutcome {
    Pending,           // still running
    Ok,                // a 2xx answer, whole (and, for a download, in place with a matching MD5)
    HttpError,         // an answer with another status; status() has it
    TransportError,    // no complete answer: connection, TLS, cut transfer, file trouble; errorText() says
    Cancelled,         // Cancel() was called, or the client went away first
    TimedOut,          // the connect or total time-out, or a download below the low-speed limit
    ChecksumMismatch,  // a download whose bytes do not have the MD5 the caller gave
    Refused,           // the address is not allowed: not https, or http to other than loopback
};

inline const char* ToString(HttpOutcome outcome) {
    switch (outcome) {
    case HttpOutcome::Pending: return "pending";
    case HttpOutcome::Ok: return "ok";
    case HttpOutcome::HttpError: return "HTTP error";
    case HttpOutcome::TransportError: return "transport error";
    case HttpOutcome::Cancelled: return "cancelled";
    case HttpOutcome::TimedOut: return "timed out";
    case HttpOutcome::ChecksumMismatch: return "checksum mismatch";
    case HttpOutcome::Refused: return "refused";
    }
    return "?";
}

}  // namespace engine
