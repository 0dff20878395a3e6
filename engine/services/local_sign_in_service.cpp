// The id token is a secret of the account: it is never logged.
#include "engine/services/local_sign_in_service.h"

#include "engine/core/log.h"

namespace engine {

// Queues sign-in callbacks and answers them together in the next Step with one shared result;
// success needs the fail setting off and a non-empty user id.
LocalSignInService::LocalSignInService(LocalSignInSettings settings) : settings_(std::move(settings)) {}

void LocalSignInService::Authenticate(std::function<void(bool)> done) { pending_.push_back(std::move(done)); }

void LocalSignInService::SignOut() {
    signedIn_ = false;
    pictureReady_ = false;
    LogInfo("sign-in: signed out");
}

void LocalSignInService::Step() {
    // As a provider's download would, the picture comes a step after the sign-in.
    if (signedIn_ && !pictureReady_ && pending_.empty()) pictureReady_ = true;
    if (pending_.empty()) return;
    auto callbacks = std::move(pending_);
    pending_.clear();
    const bool success = !settings_.fail && !settings_.userId.empty();
    signedIn_ = success;
    LogInfo(success ? "sign-in: signed in as the configured profile" : "sign-in: failed (as configured)");
    for (auto& done : callbacks)
        if (done) done(success);
}

}  // namespace engine
