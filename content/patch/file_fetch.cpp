// The attempts of one file and the polling of each transfer, once per frame on the main thread.
#include "content/patch/file_fetch.h"

#include <algorithm>
#include <system_error>

#include "engine/core/log.h"
#include "engine/net/http_client.h"

namespace content {

namespace fs = std::filesystem;

// Downloads one file in up to a set number of attempts, each driven frame by frame until it ends
// or is stopped. Fetch starts a transfer, waits in Transfer, then judges the outcome, the size on
// disk and the caller's check before it reports success. Cancel only sets cancelled_ and stops the
// running transfer; the routines notice it when they next run. The flag is not reset, so a
// cancelled object starts no further attempts.
engine::HttpSettings FileFetch::ClientSettings(engine::HttpSettings http, const FetchSettings& fetch) {
    // Adding 999 ms rounds up to whole seconds: 6000 ms gives 6 s and 6500 ms gives 7 s. The clamp
    // then keeps at least 1 s and never lengthens the given lowSpeedTime, which must itself be at
    // least 1 s.
    const auto stall = std::chrono::duration_cast<std::chrono::seconds>(fetch.stallTime + std::chrono::milliseconds(999));
    http.lowSpeedTime = std::clamp(stall, std::chrono::seconds(1), http.lowSpeedTime);
    // A limit of 0 would turn curl's low-speed check off.
    http.lowSpeedBytesPerSecond = std::max(1L, http.lowSpeedBytesPerSecond);
    return http;
}

// The client is held by reference and must outlive this object.
FileFetch::FileFetch(engine::HttpClient& client, FetchSettings settings)
    : client_(client), settings_(std::move(settings)) {}

FileFetch::~FileFetch() {
    if (running_ && !running_->IsDone()) running_->Cancel();
}

std::string FileFetch::Describe(const engine::HttpTransfer& transfer) {
    std::string text = engine::ToString(transfer.outcome());
    if (transfer.status() != 0) text += " (status " + std::to_string(transfer.status()) + ")";
    if (!transfer.errorText().empty() && transfer.outcome() != engine::HttpOutcome::HttpError)
        text += ": " + transfer.errorText();
    return text;
}

void FileFetch::Cancel() {
    cancelled_ = true;
    if (running_ && !running_->IsDone()) running_->Cancel();
}

engine::Routine FileFetch::Fetch(std::string url, fs::path path, std::string name, PatchData data,
                                 std::function<engine::Status()> accept, std::function<void(std::int64_t)> onBytes,
                                 FetchResult& result) {
    result = {};
    const fs::path part = fs::path(path.string() + ".part");
    // Settings of 0 or fewer attempts still give one try.
    for (int attempt = 0; attempt < std::max(1, settings_.attempts) && !cancelled_; ++attempt) {
        engine::DownloadOptions options;
        options.md5 = data.CheckSum.empty() ? std::nullopt : std::optional<std::string>(data.CheckSum);
        options.resume = settings_.resume;
        auto transfer = client_.Download(url, path, options);
        if (onBytes) onBytes(0);
        bool stalled = false;
        auto run = Transfer(transfer, onBytes, stalled);
        co_await std::move(run);
        result.stalled = stalled;
        std::error_code ec;
        if (cancelled_) {
            result.cancelled = true;
            result.error = name + ": cancelled";
        } else if (transfer->ok()) {
            const auto size = fs::file_size(path, ec);
            if (ec || size != static_cast<std::uintmax_t>(data.FileSize)) {
                // The message is built before the remove, which overwrites ec. The wrong-sized
                // file goes, so it cannot pass for a finished download.
                result.error = name + ": " + (ec ? ec.message() : std::to_string(size) + " bytes where the list says " +
                                                                     std::to_string(data.FileSize));
                fs::remove(path, ec);
            } else if (auto accepted = accept ? accept() : engine::Status{}; !accepted.ok()) {
                result.error = accepted.error().message;
            } else {
                result.ok = true;
                co_return;
            }
        } else {
            result.error = name + ": " + (stalled ? std::string("stopped receiving") : Describe(*transfer));
        }
        // A part file is kept only for a resumed download; a refused one never stays.
        if (!settings_.resume) fs::remove(part, ec);
        engine::LogWarning(settings_.logPrefix + ": " + result.error + " (attempt " + std::to_string(attempt + 1) + ")");
    }
    if (cancelled_) result.cancelled = true;
}

engine::Routine FileFetch::Transfer(std::shared_ptr<engine::HttpTransfer> transfer,
                                    std::function<void(std::int64_t)> onBytes, bool& stalled) {
    using Clock = std::chrono::steady_clock;
    stalled = false;
    running_ = transfer;
    // Covers a Cancel that came before running_ was set and so had no transfer to stop.
    if (cancelled_) transfer->Cancel();
    const auto started = Clock::now();
    auto moved = started;
    std::uint64_t bytes = transfer->bytesReceived();
    while (true) {
        client_.Step();
        if (transfer->IsDone()) break;
        const auto now = Clock::now();
        // Any change counts as movement, even a count that drops.
        if (transfer->bytesReceived() != bytes) {
            bytes = transfer->bytesReceived();
            moved = now;
        }
        // The stall clock restarts with each change, while the total time runs from the start of
        // this attempt. With a stallTime of 6000 ms and the last change at 10 s, the first frame
        // after 16 s stops the transfer.
        if (now - moved > settings_.stallTime || now - started > settings_.transferTimeout) {
            engine::LogWarning(settings_.logPrefix + ": a transfer " +
                               (now - moved > settings_.stallTime ? "stalled" : "took too long") + " and is stopped");
            stalled = true;
            transfer->Cancel();
            break;
        }
        if (onBytes) onBytes(static_cast<std::int64_t>(bytes));
        auto next = engine::NextFrame();
        co_await next;
    }
    running_.reset();
}

}  // namespace content
