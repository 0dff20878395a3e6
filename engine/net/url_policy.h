// Which addresses the HTTP client may reach: https anywhere, http only to loopback and only when
// allowed. Also the address as it may be logged, without query or fragment.
#pragma once

#include <optional>
#include <string>

namespace engine {

struct UrlCheck {
    std::optional<std::string> refusal;  // why the address may not be used
    std::string protocol;                // "https" or "http"
    std::string logText;                 // scheme://host[:port]/path
};

UrlCheck CheckUrl(const std::string& url, bool allowLoopbackHttp);
bool IsLoopbackHost(const std::string& host);

}  // namespace engine
