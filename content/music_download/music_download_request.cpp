// The batch is offered on the count of songs actually missing, not on the difference of two list lengths.
#include "content/music_download/music_download_request.h"

namespace content {

MusicDownloadRequest DecideMusicDownload(const std::string& songIndex, bool downloading, bool batchFlag,
                                         const MissingMusic& missing, const FileList& exception, const FileList& patch) {
    if (downloading) return {MusicDownloadRequest::Kind::Busy, {}};
    if (batchFlag && missing.songs.size() > 1) return {MusicDownloadRequest::Kind::Batch, {}};
    if (auto entry = MusicBundleEntry(songIndex, exception, patch)) return {MusicDownloadRequest::Kind::Single, *entry};
    return {};
}

}  // namespace content
