// Transfers are stepped by the calling routine once per frame on the main thread; the progress the popups
// show is read from plain values.
#include "content/music_download/music_download.h"

#include <algorithm>
#include <system_error>

#include "content/db_mgr.h"
#include "content/patch/content_name.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/net/url_policy.h"

namespace content {

namespace fs = std::filesystem;

// Runs song downloads as coroutines over one shared client and fetcher. Download and DownloadAll
// both check that nothing is running and that the address is usable, reset the progress, then
// await FetchSong for each song, which names the bundle, fetches it and records it. `running_`,
// `cancelled_` and `progress_` are shared by both entry points, so one run at a time is the rule.
// The caller's result object is written across suspensions and must outlive the routine.
MusicDownload::MusicDownload(std::string webAddress, fs::path dataFolder, MusicDownloadSettings settings)
    : webAddress_(std::move(webAddress)), dataFolder_(std::move(dataFolder)), settings_(std::move(settings)) {
    client_ = std::make_unique<engine::HttpClient>(FileFetch::ClientSettings(settings_.http, settings_.fetch));
    fetch_ = std::make_unique<FileFetch>(*client_, settings_.fetch);
}

MusicDownload::~MusicDownload() {
    // The fetcher was built on *client_, so it is destroyed before the client.
    fetch_.reset();
    client_.reset();
}

void MusicDownload::Cancel() {
    // The flag stops a batch between songs, when there may be no transfer to cancel; the call
    // below is for the running one. The flag stays set until the next run clears it.
    cancelled_ = true;
    fetch_->Cancel();
}

std::optional<std::string> MusicDownload::AddressFault() const {
    if (webAddress_.empty()) return std::string("no content address is set");
    const auto check = engine::CheckUrl(webAddress_, settings_.http.allowLoopbackHttp);
    if (check.refusal) return "the content address " + check.logText + " is refused: " + *check.refusal;
    // The empty case has returned above, so back() is valid. The slash matters because FetchSong
    // appends "Android/Patch/" directly: an address ending in "x" would become "xAndroid/Patch/".
    if (webAddress_.back() != '/') return "the content address " + check.logText + " is refused: it must end in '/'";
    return std::nullopt;
}

// The arguments are references held across co_await, so they must live until this routine ends.
// Both callers keep them in their own coroutine frames and await it at once.
engine::Routine MusicDownload::FetchSong(const std::string& songIndex, const PatchData& entry,
                                         const std::function<void(double)>& onProgress, FetchResult& result) {
    result = {};
    const std::string bundle = MusicBundleName(songIndex);
    if (auto unsafe = UnsafeContentName(bundle)) {
        result.error = "song index \"" + songIndex + "\" refused: " + *unsafe;
        engine::LogWarning("music download: " + result.error);
        co_return;
    }
    std::error_code ec;
    fs::create_directories(dataFolder_, ec);
    // Each BeginFile is closed below by CompleteFile or AbortFile, whichever way the fetch ends.
    progress_.BeginFile(entry.FileSize);
    // The song index is captured by copy. The hook in the settings replaces the DBMgr call; it
    // does not run in addition to it.
    auto record = [this, songIndex]() -> engine::Status {
        if (settings_.record) settings_.record(songIndex);
        else DBMgr::Ins().AddMyUnlockSongDownLoadList(songIndex);
        return {};
    };
    auto fetch = fetch_->Fetch(webAddress_ + "Android/Patch/" + bundle, dataFolder_ / bundle, bundle, entry, record,
                               [this, &onProgress](std::int64_t bytes) {
                                   progress_.SetFileBytes(bytes);
                                   if (onProgress) onProgress(progress_.Percent());
                               },
                               result);
    co_await std::move(fetch);
    if (result.ok) progress_.CompleteFile();
    else progress_.AbortFile();
    if (onProgress) onProgress(progress_.Percent());
}

engine::Routine MusicDownload::Download(std::string songIndex, PatchData entry,
                                        std::function<void(double percent)> onProgress, FetchResult& result) {
    result = {};
    // A busy call returns before it touches `progress_` or `cancelled_`, so the run in progress
    // keeps its percentage and any cancel request.
    if (running_) {
        result.error = "a download is running";
        co_return;
    }
    if (auto fault = AddressFault()) {
        result.error = *fault;
        engine::LogError("music download: " + *fault);
        co_return;
    }
    engine::LogInfo("MusicDownLoad Start");
    running_ = true;
    cancelled_ = false;
    progress_.Reset(entry.FileSize);
    auto song = FetchSong(songIndex, entry, onProgress, result);
    co_await std::move(song);
    running_ = false;
    if (result.ok) engine::LogInfo("DownLoad End");
    else engine::LogWarning("music download: " + songIndex + " not recorded: " + result.error);
}

engine::Routine MusicDownload::DownloadAll(std::vector<MissingSong> songs, std::function<void(double percent)> onProgress,
                                           MusicBatchResult& result) {
    result = {};
    if (running_) {
        result.error = "a download is running";
        result.stopped = true;
        co_return;
    }
    if (auto fault = AddressFault()) {
        result.error = *fault;
        result.stopped = true;
        engine::LogError("music download: " + *fault);
        co_return;
    }
    engine::LogInfo("TotalMusicDownLoad Start");
    running_ = true;
    cancelled_ = false;
    std::int64_t total = 0;
    // Negative sizes count as 0: 100, -1 and 50 give a total of 150.
    for (const auto& song : songs) total += std::max<std::int32_t>(0, song.entry.FileSize);
    progress_.Reset(total);
    if (onProgress) onProgress(progress_.Percent());
    for (const auto& song : songs) {
        // Catches a cancel that arrived after the previous song had already succeeded.
        if (cancelled_) {
            result.stopped = true;
            break;
        }
        FetchResult one;
        auto fetch = FetchSong(song.songIndex, song.entry, onProgress, one);
        co_await std::move(fetch);
        if (one.ok) {
            result.recorded.push_back(song.songIndex);
            continue;
        }
        // The last fault stays in `error` even when later songs succeed, so a filled `error` does
        // not mean that the batch stopped.
        result.error = one.error;
        // `cancelled_` is tested as well, since a cancel can coincide with another fault. The song
        // that ends the batch is not put in `failed`: if the second of three stalls, `recorded`
        // holds the first, `failed` is empty and `stopped` is true.
        if (one.cancelled || one.stalled || cancelled_) {
            // The server stopped answering or the player gave up: the rest waits for a later request.
            result.stopped = true;
            break;
        }
        result.failed.push_back(song.songIndex);
    }
    running_ = false;
    engine::LogInfo("DownLoad End");
}

}  // namespace content
