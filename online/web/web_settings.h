// Where the game server is and how long a request may take. The defaults are generous: a request that
// hangs ends in the resend popup after the total time-out instead of keeping the waiting popup up.
#pragma once

#include <chrono>
#include <string>

#include "engine/net/http_settings.h"

namespace online {

struct WebSettings {
    // HTTPS, ending in "/" (added when missing); each request goes to this base + the endpoint file.
    std::string gameServerUrl = "https://127.0.0.1:8443/";
    // HTTPS base of the account service (e-mail accounts), without the script path; empty = the game
    // server's base (the embedded server serves both).
    std::string accountServiceUrl;
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds totalTimeout{60000};
    // PEM file of extra trust anchors (the embedded server's own certificate); empty = the system's.
    std::string caFile;
    // http:// to loopback only, for tests.
    bool allowLoopbackHttp = false;
    // Under virtual time an answer takes no game time: each frame's step waits for the transfers it runs.
    bool finishTransfersWithinFrame = false;

    // The client settings of a client the web manager makes for itself.
    engine::HttpSettings ToHttpSettings() const {
        engine::HttpSettings s;
        s.connectTimeout = connectTimeout;
        s.totalTimeout = totalTimeout;
        s.caFile = caFile;
        s.allowLoopbackHttp = allowLoopbackHttp;
        s.finishWithinStep = finishTransfersWithinFrame;
        return s;
    }
};

}  // namespace online
