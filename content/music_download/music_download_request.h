// What a tap on a song's download mark does: nothing while a single download runs; the batch offer
// while the game state's batch flag is set and at least two songs are missing; otherwise the single
// download of the song's bundle, when a list names it.
#pragma once

#include <string>

#include "content/music_download/missing_music.h"

namespace content {

struct MusicDownloadRequest {
    enum class Kind { Nothing, Busy, Single, Batch };
    Kind kind = Kind::Nothing;
    PatchData entry;  // for Single
};

MusicDownloadRequest DecideMusicDownload(const std::string& songIndex, bool downloading, bool batchFlag,
                                         const MissingMusic& missing, const FileList& exception, const FileList& patch);

}  // namespace content
