// MusicDownload: fetches music bundles from "{0}Android/Patch/<song>_a" ({0} = PatchSystem::WebAddress)
// into the data folder, one at a time, each through FileFetch (part file, MD5 and size checked, three
// attempts, a transfer without progress for 6 s stopped). A song is recorded as downloaded only after
// its file was accepted; a failed, stalled or cancelled download records nothing and leaves no part file.
//
//   content::MusicDownload download(content::PatchSystem::WebAddress, dataFolder, settings);
//   content::FetchResult result;
//   auto run = download.Download(song, entry, onPercent, result); co_await run;      // one song
//   content::MusicBatchResult batch;
//   auto all = download.DownloadAll(missing.songs, onPercent, batch); co_await all;  // several
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/music_download/missing_music.h"
#include "content/patch/file_fetch.h"
#include "content/patch/patch_progress.h"
#include "engine/core/routine.h"
#include "engine/net/http_settings.h"

namespace engine {
class HttpClient;
}

namespace content {

struct MusicDownloadSettings {
    // CA file, loopback http for tests, time-outs.
    engine::HttpSettings http;
    FetchSettings fetch{3, std::chrono::milliseconds(6000), std::chrono::minutes(30), false, "music download"};
    // Records a verified song; unset: DBMgr::Ins().AddMyUnlockSongDownLoadList.
    std::function<void(const std::string& songIndex)> record;
};

struct MusicBatchResult {
    std::vector<std::string> recorded;  // in order
    std::vector<std::string> failed;    // fetched but refused (size, checksum, HTTP error): left unrecorded
    bool stopped = false;               // a stall or a cancel ended the batch; the rest is left for later
    std::string error;                  // the last fault
};

class MusicDownload {
public:
    MusicDownload(std::string webAddress, std::filesystem::path dataFolder, MusicDownloadSettings settings = {});
    ~MusicDownload();
    MusicDownload(const MusicDownload&) = delete;
    MusicDownload& operator=(const MusicDownload&) = delete;

    // The address is refused (empty, not ending in "/", not https) before any transfer starts.
    engine::Routine Download(std::string songIndex, PatchData entry, std::function<void(double percent)> onProgress,
                             FetchResult& result);
    // Songs one after the other; progress counts bytes over all of them. A song refused after its
    // attempts is left unrecorded and the batch goes on; a stall or a cancel ends the batch.
    engine::Routine DownloadAll(std::vector<MissingSong> songs, std::function<void(double percent)> onProgress,
                                MusicBatchResult& result);
    // Stops the running transfer and what is left of the batch.
    void Cancel();

    bool isMusicDownLoading() const { return running_; }
    // 0…100 over the running download or batch; 100 when it has nothing to fetch.
    double Percent() const { return progress_.Percent(); }
    const PatchProgress& progress() const { return progress_; }

private:
    // One song within the running count; `result` as for Download.
    engine::Routine FetchSong(const std::string& songIndex, const PatchData& entry,
                              const std::function<void(double)>& onProgress, FetchResult& result);
    std::optional<std::string> AddressFault() const;

    std::string webAddress_;
    std::filesystem::path dataFolder_;
    MusicDownloadSettings settings_;
    std::unique_ptr<engine::HttpClient> client_;
    std::unique_ptr<FileFetch> fetch_;
    PatchProgress progress_;
    bool running_ = false;
    bool cancelled_ = false;
};

}  // namespace content
