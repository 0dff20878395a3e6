// Registers the device's push token with the push server: a real HTTPS form POST of "uid", "provider"
// and "id" to "<push server>/register", polled by the caller (the notification screen every 0.15 s).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/net/http_client.h"

namespace engine {

struct PushRegistrationResult {
    bool success = false;
    std::string text;  // the server's answer, or what went wrong
};

class PushRegistration {
public:
    PushRegistration(HttpClient& client, std::string pushServerUrl);

    void Start(const std::string& uid, const std::string& provider, const std::string& id);
    // The result once the POST has ended, once; nothing while it runs or when none was started.
    std::optional<PushRegistrationResult> Poll();
    bool running() const { return transfer_ != nullptr; }

private:
    HttpClient& client_;
    std::string url_;
    std::shared_ptr<HttpTransfer> transfer_;
};

}  // namespace engine
