// The client steps the transfer; this only starts it and reads its outcome.
#include "engine/services/push_registration.h"

namespace engine {

// Keeps at most one registration POST: Start replaces it, and Poll hands out its outcome.
PushRegistration::PushRegistration(HttpClient& client, std::string pushServerUrl) : client_(client), url_(std::move(pushServerUrl)) {
    while (!url_.empty() && url_.back() == '/') url_.pop_back();
}

void PushRegistration::Start(const std::string& uid, const std::string& provider, const std::string& id) {
    // The replaced POST is cancelled and its result is never reported by Poll.
    if (transfer_) transfer_->Cancel();
    transfer_ = client_.PostForm(url_ + "/register", {{"uid", uid}, {"provider", provider}, {"id", id}});
}

std::optional<PushRegistrationResult> PushRegistration::Poll() {
    if (!transfer_ || !transfer_->IsDone()) return std::nullopt;
    PushRegistrationResult result;
    result.success = transfer_->ok();
    result.text = result.success ? transfer_->body() : std::string(ToString(transfer_->outcome())) + ": " + transfer_->errorText();
    // Dropping the transfer makes the next Poll return nothing; until then running() stays true,
    // even after the POST has ended.
    transfer_.reset();
    return result;
}

}  // namespace engine
