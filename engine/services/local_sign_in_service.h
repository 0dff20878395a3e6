// The desktop stand-in for games sign-in: it signs in as the profile given in the settings, or fails
// when so configured, one frame after being asked (as a real provider answers later).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/services/sign_in_service.h"

namespace engine {

struct LocalSignInSettings {
    bool fail = false;
    std::string userId;
    std::string email;
    std::string userName;
    std::string idToken;
    std::shared_ptr<const ProfilePicture> picture;  // delivered one step after the sign-in
};

class LocalSignInService final : public SignInService {
public:
    explicit LocalSignInService(LocalSignInSettings settings);

    void Authenticate(std::function<void(bool success)> done) override;
    bool IsSignedIn() const override { return signedIn_; }
    std::string UserId() const override { return signedIn_ ? settings_.userId : ""; }
    std::string Email() const override { return signedIn_ ? settings_.email : ""; }
    std::string UserName() const override { return signedIn_ ? settings_.userName : ""; }
    std::string IdToken() const override { return signedIn_ ? settings_.idToken : ""; }
    std::shared_ptr<const ProfilePicture> ProfileImage() const override { return pictureReady_ ? settings_.picture : nullptr; }
    void SignOut() override;
    void Step() override;

private:
    LocalSignInSettings settings_;
    bool signedIn_ = false;
    bool pictureReady_ = false;
    std::vector<std::function<void(bool)>> pending_;
};

}  // namespace engine
