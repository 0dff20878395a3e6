// The HTTP client on libcurl's multi interface: transfers run while Step() is called once per frame and
// complete on the main thread. TLS certificate and host-name checks are always on; http:// is allowed
// only to loopback and only when the settings say so. Lines in the engine log carry method, scheme, host and path:
// never a query string, a header or a body.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/http_settings.h"
#include "engine/net/http_transfer.h"

typedef void CURLM;

namespace engine {

class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = {});
    ~HttpClient();  // cancels what still runs
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // POST of a text body sent as its bytes; `headers` are "Name: value" lines.
    std::shared_ptr<HttpTransfer> Post(const std::string& url, std::string body, const std::vector<std::string>& headers);
    // POST of a form (application/x-www-form-urlencoded), each value percent-encoded.
    std::shared_ptr<HttpTransfer> PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields);
    // GET of a small answer into memory.
    std::shared_ptr<HttpTransfer> Get(const std::string& url);
    // GET into `path`: written to "<path>.part" (its folder is created first) and renamed over `path`
    // only after a complete 2xx answer whose MD5, when `md5` is given, matches. Otherwise `path` is
    // untouched and the partial file removed.
    std::shared_ptr<HttpTransfer> Download(const std::string& url, const std::filesystem::path& path,
                                           std::optional<std::string> md5 = std::nullopt);

    // Advances every transfer and completes the finished ones. Call once per frame.
    void Step();
    // Blocks up to `timeout` until a transfer has something to do: for headless loops and tests.
    void Wait(std::chrono::milliseconds timeout);
    std::size_t active() const { return active_.size(); }

    // Percent-encodes a query or form value.
    static std::string Escape(const std::string& text);

private:
    friend class HttpTransfer;
    std::shared_ptr<HttpTransfer> Start(const std::string& method, const std::string& url,
                                        std::shared_ptr<HttpTransfer> transfer, bool download);
    void Finish(HttpTransfer& transfer, int result);
    void Complete(HttpTransfer& transfer, HttpOutcome outcome, std::string errorText);
    void Detach(HttpTransfer& transfer);
    void Cancel(HttpTransfer& transfer);

    HttpSettings settings_;
    CURLM* multi_ = nullptr;
    std::vector<std::shared_ptr<HttpTransfer>> active_;
};

}  // namespace engine
