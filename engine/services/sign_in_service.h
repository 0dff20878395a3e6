// Games sign-in as the account screens use it: authenticate with a result callback, then the signed-in
// player's ids and texts. Phones plug their provider in behind this interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The signed-in player's picture: RGBA pixels, rows top down.
struct ProfilePicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

class SignInService {
public:
    virtual ~SignInService() = default;

    // The callback runs later on the main thread (from Step) with success or failure.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual std::string UserId() const = 0;
    virtual std::string Email() const = 0;
    virtual std::string UserName() const = 0;
    virtual std::string IdToken() const = 0;
    // The player's picture once the provider has delivered it (it may come some frames after the
    // sign-in, or never): null until then.
    virtual std::shared_ptr<const ProfilePicture> ProfileImage() const { return nullptr; }
    virtual void SignOut() = 0;
    // Delivers pending results; call once per frame.
    virtual void Step() = 0;
};

}  // namespace engine
