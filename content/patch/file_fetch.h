// FileFetch: one content file from the server into the data folder, checked. Each attempt downloads to
// "<path>.part" and renames only a complete 2xx answer whose MD5 matches the list (when it gives one);
// then the listed size is checked and the caller's `accept` runs. A transfer that receives nothing for
// `stallTime`, or runs past `transferTimeout`, is cancelled and counts as a failed attempt. After
// `attempts` failures the fetch ends with the last error. Shared by the patcher and the music downloads.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/patch_data.h"
#include "engine/core/result.h"
#include "engine/core/routine.h"
#include "engine/net/http_settings.h"

namespace engine {
class HttpClient;
class HttpTransfer;
}  // namespace engine

namespace content {

struct FetchSettings {
    int attempts = 3;
    std::chrono::milliseconds stallTime{6000};
    std::chrono::milliseconds transferTimeout{std::chrono::minutes(30)};
    // Keep a part file after a failure and continue it next time; otherwise a failed attempt leaves
    // nothing behind.
    bool resume = true;
    // Log lines begin with it ("patch", "music download").
    std::string logPrefix = "fetch";
};

struct FetchResult {
    bool ok = false;
    bool stalled = false;    // the last attempt stopped receiving, or took too long
    bool cancelled = false;  // Cancel() was called
    std::string error;       // the last attempt's fault, in words, naming the file
};

class FileFetch {
public:
    FileFetch(engine::HttpClient& client, FetchSettings settings);
    ~FileFetch();

    // `onBytes` (may be empty) is told the running attempt's bytes on disk, 0 when an attempt begins.
    // `name` names the file in errors and log lines.
    engine::Routine Fetch(std::string url, std::filesystem::path path, std::string name, PatchData data,
                          std::function<engine::Status()> accept, std::function<void(std::int64_t)> onBytes,
                          FetchResult& result);
    // Steps the client until `transfer` ends, stalls or takes too long (then it is cancelled and
    // `stalled` set). `onBytes` as above.
    engine::Routine Transfer(std::shared_ptr<engine::HttpTransfer> transfer,
                             std::function<void(std::int64_t)> onBytes, bool& stalled);
    // Stops the running transfer; the fetch ends failed at once, with no further attempt.
    void Cancel();
    bool cancelled() const { return cancelled_; }

    const FetchSettings& settings() const { return settings_; }
    // The HTTP client's settings for fetches like these: curl's own low-speed limit at the stall time
    // too, so that a transfer that runs within one step (virtual time) stops as soon.
    static engine::HttpSettings ClientSettings(engine::HttpSettings http, const FetchSettings& fetch);

    // "HTTP error (status 404)", "checksum mismatch", "transport error: ...".
    static std::string Describe(const engine::HttpTransfer& transfer);

private:
    engine::HttpClient& client_;
    FetchSettings settings_;
    std::shared_ptr<engine::HttpTransfer> running_;
    bool cancelled_ = false;
};

}  // namespace content
