// The patcher's transfers: one list or file at a time, stepped once per frame, stopped when it stalls,
// retried a bounded number of times, then put to the player as an error with retry and quit.
#include <algorithm>
#include <chrono>

#include "content/patch/file_fetch.h"
#include "content/patch/patch_system.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/text/text_format.h"

namespace content {

namespace fs = std::filesystem;

// Turns single transfers into results the passes can act on. RequestList makes its own attempts
// and keeps the body in memory, while FetchEntry leaves the transfer to FileFetch and keeps
// progress_ in step. Both go round again for as long as AskRetry reports a retry. Results return
// through reference parameters, so the caller's variables must outlive the await; an unset result
// means Fail was already called.
engine::Routine PatchSystem::RequestList(std::string url, std::optional<std::string>& body) {
    body.reset();
    const std::string name = url.substr(url.find_last_of('/') + 1);
    while (true) {
        std::string error;
        for (int attempt = 0; attempt < std::max(1, settings.fetch.attempts); ++attempt) {
            auto transfer = client_->Get(url);
            bool stalled = false;
            auto run = fetch_->Transfer(transfer, {}, stalled);
            co_await std::move(run);
            if (transfer->ok()) {
                body = transfer->body();
                co_return;
            }
            error = name + ": " + FileFetch::Describe(*transfer);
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
    // The name keeps its folders, as in "img/a.png"; `url` must therefore begin with the current
    // webPath.
    const std::string name = url.substr(webPath.size());
    while (true) {
        // Each round restarts the file's share at 0, so bytes of a failed round are not counted
        // twice.
        progress_.BeginFile(data.FileSize);
        FetchResult result;
        auto fetch = fetch_->Fetch(url, path, name, data, accept, [this](std::int64_t bytes) {
            progress_.SetFileBytes(bytes);
            ShowProgress();
        }, result);
        co_await std::move(fetch);
        if (result.ok) {
            progress_.CompleteFile();
            ShowProgress();
            ok = true;
            co_return;
        }
        progress_.AbortFile();
        bool retry = false;
        auto ask = AskRetry(result.error, retry);
        co_await std::move(ask);
        if (!retry) co_return;
    }
}

engine::Routine PatchSystem::AskRetry(std::string message, bool& retry) {
    retry = false;
    if (!settings.showError) {
        Fail(message);
        co_return;
    }
    // 0 is unanswered, 1 retry, 2 quit; the first answer wins. Shared ownership keeps the value
    // valid for callbacks held after this routine ends.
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
