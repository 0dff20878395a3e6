// Classifying a finished request: transfer failures and error statuses resend on dismissal, 200 (or no
// status) delivers a readable answer (or, unreadable, resends when a receiver waits), any other status
// resends with its number.
#include "online/web/send_verdict.h"

#include "online/protocol/envelope.h"

namespace online {

std::string RequestFailedText(long status) { return "Request failed (status:" + std::to_string(status) + ")."; }

std::string TransferErrorKey(engine::HttpOutcome outcome, long status, const std::string& errorText,
                             const std::function<bool(const std::string&)>& hasKey) {
    if (!errorText.empty() && hasKey && hasKey(errorText)) return errorText;
    switch (outcome) {
    case engine::HttpOutcome::HttpError: return status >= 400 ? "server error" : "connection failed";
    case engine::HttpOutcome::TimedOut: return "timed out";
    case engine::HttpOutcome::Refused: return "address refused";
    case engine::HttpOutcome::Cancelled: return "cancelled";
    default: return "connection failed";
    }
}

SendVerdict JudgeTransfer(engine::HttpOutcome outcome, long status, const std::string& errorText,
                          const std::string& body, bool hasReceiver,
                          const std::function<std::string(const std::string&)>& lookUp,
                          const std::function<bool(const std::string&)>& hasKey) {
    SendVerdict verdict;
    const bool answered = outcome == engine::HttpOutcome::Ok || outcome == engine::HttpOutcome::HttpError;
    if (!answered || status >= 400) {
        verdict.kind = SendVerdict::Kind::Resend;
        const std::string key = TransferErrorKey(outcome, status, errorText, hasKey);
        verdict.message = lookUp ? lookUp(key) : key;
        return verdict;
    }
    if (status == 200 || status == 0) {
        if (!hasReceiver) return verdict;
        if (auto packet = body.empty() ? std::nullopt : Data::MakeJsonToPacketData(body)) {
            verdict.kind = SendVerdict::Kind::Deliver;
            verdict.packet = std::move(*packet);
            return verdict;
        }
        // An empty answer or one that is not an answer envelope, while a receiver waits for it: a screen
        // would wait for ever (the sign-in's five answers, say), so it is a failed transfer, shown and
        // sent again on dismissal.
        verdict.kind = SendVerdict::Kind::Resend;
        const std::string key = "server error";
        verdict.message = lookUp ? lookUp(key) : key;
        return verdict;
    }
    verdict.kind = SendVerdict::Kind::Resend;
    verdict.message = RequestFailedText(status);
    return verdict;
}

}  // namespace online
