// Games sign-in as the account screens use it: authenticate with a result callback, then the signed-in
// player's ids and texts. Phones plug their provider in behind this interface.
#pragma once

#include <functional>
#include <string>

namespace engine {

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
    virtual void SignOut() = 0;
    // Delivers pending results; call once per frame.
    virtual void Step() = 0;
};

}  // namespace engine
