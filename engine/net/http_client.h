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
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/http_settings.h"
#include "engine/net/http_transfer.h"

typedef void CURLM;

namespace engine {

// How a download is made.
struct DownloadOptions {
    // Checked over the whole finished file, case-insensitively.
    std::optional<std::string> md5;
    // A failed, cut or cancelled download keeps "<path>.part"; the next download of the same path asks
    // only for the bytes after it ("Range: bytes=N-"). A server that ignores the range sends the whole
    // file, which replaces the part; a 416 or a range starting elsewhere drops the part and asks again,
    // once. An MD5 mismatch always drops the part: those bytes are not to be continued.
    bool resume = false;
};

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
    // The same, and with `options.resume` a partial file is kept and continued (see DownloadOptions).
    std::shared_ptr<HttpTransfer> Download(const std::string& url, const std::filesystem::path& path, DownloadOptions options);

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
    // Sets up the easy handle (a download's part file too) and adds it to the multi; an error in words.
    std::optional<std::string> Launch(HttpTransfer& transfer);
    // A resumed download whose part file could not be continued asks again from zero.
    void Restart(HttpTransfer& transfer);
    // A header line of a resumed download; false ends the transfer.
    static bool OnResumeHeader(HttpTransfer& transfer, std::string_view line);
    void Finish(HttpTransfer& transfer, int result);
    void Complete(HttpTransfer& transfer, HttpOutcome outcome, std::string errorText);
    void Detach(HttpTransfer& transfer);
    void Cancel(HttpTransfer& transfer);

    HttpSettings settings_;
    CURLM* multi_ = nullptr;
    std::vector<std::shared_ptr<HttpTransfer>> active_;
};

}  // namespace engine
