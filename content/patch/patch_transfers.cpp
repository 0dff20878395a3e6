// The patcher's transfers: one list or file at a time, stepped once per frame, stopped when it stalls,
// retried a bounded number of times, then put to the player as an error with retry and quit.
#include <algorithm>
#include <chrono>

#include "content/patch/patch_system.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/text/text_format.h"

namespace content {
namespace {

namespace fs = std::filesystem;

std::string Describe(const engine::HttpTransfer& transfer) {
    std::string text = engine::ToString(transfer.outcome());
    if (transfer.status() != 0) text += " (status " + std::to_string(transfer.status()) + ")";
    if (!transfer.errorText().empty() && transfer.outcome() != engine::HttpOutcome::HttpError)
        text += ": " + transfer.errorText();
    return text;
}

}  // namespace

engine::Routine PatchSystem::RequestList(std::string url, std::optional<std::string>& body) {
    body.reset();
    const std::string name = url.substr(url.find_last_of('/') + 1);
    while (true) {
        std::string error;
        for (int attempt = 0; attempt < std::max(1, settings.attempts); ++attempt) {
            auto transfer = client_->Get(url);
            auto run = Transfer(transfer, false);
            co_await std::move(run);
            if (transfer->ok()) {
                body = transfer->body();
                co_return;
            }
            error = name + ": " + Describe(*transfer);
            engine::LogWarning("patch: " + error);
        }
        bool retry = false;
        auto ask = AskRetry(error, retry);
        co_await std::move(ask);
        if (!retry) co_return;
    }
}

engine::Routine PatchSystem::FetchEntry(std::string url, fs::path path, PatchData data,
                                        std::function<engine::Status()> accept, bool& ok) {
    ok = false;
    const std::string name = url.substr(webPath.size());
    while (true) {
        std::string error;
        for (int attempt = 0; attempt < std::max(1, settings.attempts); ++attempt) {
            engine::DownloadOptions options;
            options.md5 = data.CheckSum;
            options.resume = true;
            auto transfer = client_->Download(url, path, options);
            progress_.BeginFile(data.FileSize);
            auto run = Transfer(transfer, true);
            co_await std::move(run);
            if (transfer->ok()) {
                std::error_code ec;
                const auto size = fs::file_size(path, ec);
                if (ec || size != static_cast<std::uintmax_t>(data.FileSize)) {
                    error = name + ": " + (ec ? ec.message() : std::to_string(size) + " bytes where the list says " +
                                                                   std::to_string(data.FileSize));
                    fs::remove(path, ec);
                } else if (auto accepted = accept ? accept() : engine::Status{}; !accepted.ok()) {
                    error = accepted.error().message;
                } else {
                    progress_.CompleteFile();
                    ShowProgress();
                    ok = true;
                    co_return;
                }
            } else {
                error = name + ": " + Describe(*transfer);
            }
            progress_.AbortFile();
            engine::LogWarning("patch: " + error + " (attempt " + std::to_string(attempt + 1) + ")");
        }
        bool retry = false;
        auto ask = AskRetry(error, retry);
        co_await std::move(ask);
        if (!retry) co_return;
    }
}

engine::Routine PatchSystem::Transfer(std::shared_ptr<engine::HttpTransfer> transfer, bool counts) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto moved = started;
    std::uint64_t bytes = transfer->bytesReceived();
    while (true) {
        client_->Step();
        if (transfer->IsDone()) co_return;
        const auto now = Clock::now();
        if (transfer->bytesReceived() != bytes) {
            bytes = transfer->bytesReceived();
            moved = now;
        }
        if (now - moved > settings.stallTime || now - started > settings.transferTimeout) {
            engine::LogWarning("patch: a transfer " + std::string(now - moved > settings.stallTime ? "stalled" : "took too long") +
                               " and is stopped");
            transfer->Cancel();
            co_return;
        }
        if (counts) {
            progress_.SetFileBytes(static_cast<std::int64_t>(bytes));
            ShowProgress();
        }
        auto next = engine::NextFrame();
        co_await next;
    }
}

engine::Routine PatchSystem::AskRetry(std::string message, bool& retry) {
    retry = false;
    if (!settings.showError) {
        Fail(message);
        co_return;
    }
    auto answer = std::make_shared<int>(0);
    settings.showError(engine::FormatText(Text("Patch.Failed"), message),
                       [answer] { if (*answer == 0) *answer = 1; },
                       [answer] { if (*answer == 0) *answer = 2; });
    auto wait = engine::WaitUntil([answer] { return *answer != 0; });
    co_await wait;
    retry = *answer == 1;
    if (retry) co_return;
    Fail(message);
    quit_ = true;
    if (settings.quitGame) settings.quitGame();
}

}  // namespace content
